#!/usr/bin/env bash
# Builds the engine and runs it on the first example deck.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${EXTRA_PACKAGES[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ortolan

cd examples
../build/engine/ortolan i=first.inp l=first.lst
echo "The listing is in $(pwd)/first.lst"
