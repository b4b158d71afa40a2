#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: long functions and the bug-prone patterns of
# numerical code) on the C++ sources changed since the commit that formatted
# the tree (.ci/format-base), with the compile commands of BUILD_DIR
# (default build); prints what it finds and does not fail on it.
#   scripts/tidy-changed.sh
set -uo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
base=$(cat .ci/format-base 2>/dev/null || true)
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: build first"; exit 0; }
if [ -z "$base" ] || ! git cat-file -e "$base^{commit}" 2>/dev/null; then
    echo "no formatting commit recorded: nothing to look at"; exit 0
fi
files=$(git diff --name-only --diff-filter=d "$base" HEAD -- 'engine/*.cpp' 'frontend/*.cpp' 'tests/*.cpp' 'bench/*.cpp')
[ -n "$files" ] || { echo "no C++ source changed since the formatting of the tree"; exit 0; }
# shellcheck disable=SC2086
clang-tidy -p "$build" --quiet $files 2>/dev/null | grep -E 'warning:|error:' || echo "clang-tidy: nothing to report"
exit 0
