#!/usr/bin/env bash
# Builds the R package r/ortolan into its tarball (R CMD build) and checks
# the tarball (R CMD check --no-manual), testthat tests included; fails on
# any ERROR or WARNING of the check. The tests also compare the package with
# the engine program build/bin/ortolan when it has been built (by
# ./scripts/test.sh or ./scripts/run-example.sh), or with the program that
# ORTOLAN_PROGRAM names. Work goes into build-r/ (R_CHECK_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages nlohmann-json3-dev libeigen3-dev liblbfgspp-dev
APT_INSTALL_OPTIONS=--no-install-recommends ensure_packages "${R_PACKAGES[@]}"

work=${R_CHECK_DIR:-build-r}
rm -rf "$work"
mkdir -p "$work"
r/ortolan/tools/copy-engine.sh
# The vignette is built with the package installed: the engine is compiled
# then too.
(cd "$work" && MAKEFLAGS=-j$(nproc) R CMD build ../r/ortolan)

program=${ORTOLAN_PROGRAM:-$PWD/build/bin/ortolan}
[ -x "$program" ] || echo "No engine program at $program: the tests compare the package with its own listing only."
tarball=$(cd "$work" && ls ortolan_*.tar.gz)
# The check's one NOTE is the size of the shared object with its debugging
# information (R compiles with -g); stripped, its compiled code could not be
# checked for calls that print or end the process.
(cd "$work" && ORTOLAN_PROGRAM=$program MAKEFLAGS=-j$(nproc) R CMD check --no-manual "$tarball")

log=$work/ortolan.Rcheck/00check.log
if grep -Eq '^Status:.*(ERROR|WARNING)' "$log"; then
    echo "R CMD check found problems; see $log" >&2
    exit 1
fi
