#!/usr/bin/env bash
# Builds both programs (build/bin/ortolan and build/bin/2ortolan) and runs
# the engine on the first example deck.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${EXTRA_PACKAGES[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ortolan 2ortolan

cd examples
../build/bin/ortolan i=first.inp l=first.lst
echo "The listing is in $(pwd)/first.lst"
