#!/usr/bin/env bash
# Builds the engine as it stood before the HTML report existed (the parent
# of the commit that added it) into a folder of its own, for the start-up
# benchmark: bench/build-engine-before-report.sh [FOLDER] (default
# /tmp/ortolan-before-report). Prints the engine's path.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-/tmp/ortolan-before-report}
commit=$(git log --diff-filter=A --format=%H -- engine/results/report/report.h | tail -1)
rm -rf "$folder"
git worktree add -f --detach "$folder/source" "$commit^" >/dev/null
cmake -S "$folder/source" -B "$folder/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORTOLAN_TESTS=OFF \
    -DORTOLAN_BENCH=OFF >/dev/null
cmake --build "$folder/build" --target ortolan >/dev/null
git worktree remove --force "$folder/source"
find "$folder/build" -name ortolan -type f -perm -u+x | head -1
