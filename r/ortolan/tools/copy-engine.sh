#!/bin/sh
# Copies the engine's sources into src/engine, where the package compiles
# them, and the repository's example decks and data files into
# inst/extdata, which the examples, the tests and the vignette read (git
# ignores both copies; R CMD build puts them into the tarball), and writes
# src/engine/version.h, the package's counterpart of the header that
# CMake generates from engine/version.h.in. Everything of the engine is
# copied but the programs' main files (main.cpp, report_main.cpp) and the
# HTML report's folders, which need PLplot; the package links only what its
# entry points use.
#
#   tools/copy-engine.sh [REPOSITORY]   (default: the repository holding the package)
set -eu
package=$(cd "$(dirname "$0")/.." && pwd)
repository=$(cd "${1:-$package/../..}" && pwd)
engine=$repository/engine
if [ ! -f "$engine/run_in_memory.h" ]; then
    echo "copy-engine.sh: $engine holds no engine sources" >&2
    exit 1
fi

# The package's version is the program's.
version=$(sed -n 's/^project(Ortolan VERSION \([0-9.]*\).*/\1/p' "$repository/CMakeLists.txt")
described=$(sed -n 's/^Version: *//p' "$package/DESCRIPTION")
if [ -z "$version" ] || [ "$version" != "$described" ]; then
    echo "copy-engine.sh: the program's version is '$version' (CMakeLists.txt) but DESCRIPTION says '$described'" >&2
    exit 1
fi

rm -rf "$package/src/engine"
mkdir -p "$package/src/engine"
(cd "$engine" && find . \( -path ./results/figures -o -path ./results/report \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) ! -name main.cpp ! -name report_main.cpp -print | LC_ALL=C sort | tar -cf - -T -) |
    (cd "$package/src/engine" && tar -xf -)
sed "s/@PROJECT_VERSION@/$version/" "$engine/version.h.in" > "$package/src/engine/version.h"

rm -rf "$package/inst/extdata"
mkdir -p "$package/inst/extdata"
cp "$repository"/examples/*.inp "$repository"/examples/*.hist "$repository"/examples/*.csv "$package/inst/extdata/"
