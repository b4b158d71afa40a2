#!/usr/bin/env bash
# Checks that the C++ files changed since the commit that formatted the
# whole tree (.ci/format-base) follow .clang-format; with --all, every C++
# file of the tree. Prints the files that do not, and fails then.
#   scripts/check-format.sh [--all]
set -euo pipefail
cd "$(dirname "$0")/.."
base=$(cat .ci/format-base 2>/dev/null || true)
if [ "${1:-}" = --all ] || [ -z "$base" ] || ! git cat-file -e "$base^{commit}" 2>/dev/null; then
    files=$(git ls-files '*.cpp' '*.h')
else
    files=$(git diff --name-only --diff-filter=d "$base" HEAD -- '*.cpp' '*.h')
fi
# Rcpp writes RcppExports.cpp; it is not ours to format.
files=$(grep -v 'RcppExports\.cpp$' <<<"$files" || true)
[ -n "$files" ] || { echo "no C++ file changed since the formatting of the tree"; exit 0; }
unformatted=()
for f in $files; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "These files do not follow .clang-format (clang-format -i FILE formats one):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "format checked: $(wc -w <<<"$files") files"
