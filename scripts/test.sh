#!/usr/bin/env bash
# Builds everything and runs every test: the unit, whole-deck, end-to-end and
# report tests under CTest, then the R package's build and check (R CMD build,
# R CMD check with its testthat tests) against this build's engine program.
# R_CHECK=0 leaves the R package out (CI's sanitizer pass does).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${EXTRA_PACKAGES[@]}"
APT_INSTALL_OPTIONS=--no-install-recommends ensure_packages "${PEER_PACKAGES[@]}"

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

if [ "${R_CHECK:-1}" != 0 ]; then
    ORTOLAN_PROGRAM="$(cd "$build" && pwd)/bin/ortolan" ./scripts/r-check.sh
fi
