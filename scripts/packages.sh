# Debian packages the project needs, and a check that installs them.
# Sourced by the other scripts; `ensure_packages PKG...` installs what is
# missing when run as root, and otherwise says which line to run and fails.
# APT_INSTALL_OPTIONS, when set, is passed to apt-get install.

# Eigen and LBFGSpp (header-only) are the linear algebra and the optimiser
# of the likelihood models and the spatial fits.
BUILD_PACKAGES=(cmake ninja-build g++ libgtest-dev libgmock-dev diffutils tmux nlohmann-json3-dev libplplot-dev python3-jsonschema
    libeigen3-dev liblbfgspp-dev)
EXTRA_PACKAGES=(libbenchmark-dev libncurses-dev chromium mandoc man-db)
# Peers the tests compare with: VGAM (the conditional likelihood models) and
# SciPy (direct maximisations of the likelihood models and the spatial
# fits); GNU parallel, which runs the shards of a simulation study in the
# test of the README's recipe. Installed without their recommendations.
PEER_PACKAGES=(r-cran-vgam python3-scipy parallel)
# The R package: R itself, Rcpp and testthat, codetools, with which R CMD
# check looks over the R code, generics (the tidy() and glance() generics
# of broom) and knitr with markdown, which build its vignette from R
# Markdown without pandoc (installed without their recommendations, every
# recommended R package, which the package needs none of).
R_PACKAGES=(r-base-dev r-cran-rcpp r-cran-testthat r-cran-codetools r-cran-generics r-cran-knitr r-cran-markdown)
# CI also builds the Debian package (dpkg-shlibdeps and file find its dependencies).
CI_PACKAGES=(clang libclang-rt-14-dev clang-format clang-tidy dpkg-dev file)

ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ${APT_INSTALL_OPTIONS:-} "${missing[@]}"
    else
        echo "Missing packages. Run this, then try again:" >&2
        echo "  sudo apt-get install -y ${APT_INSTALL_OPTIONS:+$APT_INSTALL_OPTIONS }${missing[*]}" >&2
        return 1
    fi
}
