#!/usr/bin/env bash
# Checks the manual pages as built: mandoc finds nothing to warn about, man
# and groff render them without a complaint, ortolan(1) names every option
# that "ortolan --help" lists, and ortolan-deck(5) every keyword of the card
# language. Usage: check_pages.sh MAN_DIR ORTOLAN KEYWORDS_HEADER
set -u
man_dir=$1
engine=$2
keywords_header=$3

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in mandoc man groff; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; exit 1; }
done

# A page as plain text on one long line, blanks collapsed, so that a phrase
# is found whatever the line breaks.
flat_text() {
    MANWIDTH=1000 MAN_KEEP_FORMATTING= LC_ALL=C.UTF-8 man -l "$1" 2>/dev/null | tr -s ' \n' '  '
}

for page in ortolan.1 ortolan-report.1 2ortolan.1 ortolan-deck.5; do
    file=$man_dir/$page
    [ -f "$file" ] || { fail "$page was not built"; continue; }
    lint=$(mandoc -T lint -W warning "$file" 2>&1) || fail "mandoc -T lint reports on $page:
$lint"
    complaints=$(groff -ww -man -z "$file" 2>&1)
    [ -z "$complaints" ] || fail "groff -ww complains about $page:
$complaints"
    rendered=$(MANWIDTH=80 man -l "$file" 2>&1 >/dev/null)
    [ -z "$rendered" ] || fail "man -l complains about $page: $rendered"
    text=$(flat_text "$file")
    for section in NAME SYNOPSIS DESCRIPTION "SEE ALSO"; do
        [ "$page" = ortolan-deck.5 ] && [ "$section" = SYNOPSIS ] && continue
        grep -qF -- "$section" <<<"$text" || fail "$page has no $section section"
    done
done

# Every option of the help text (the words at the start of its option lines)
# stands in the engine's page.
engine_page=$(flat_text "$man_dir/ortolan.1")
help_text=$("$engine" --help) || fail "ortolan --help failed"
options=$(sed -n 's/^  \([^ =][^ =]*=\{0,1\}\).*/\1/p' <<<"$help_text")
[ -n "$options" ] || fail "no options found in ortolan --help"
for option in $options; do
    grep -qF -- "$option" <<<"$engine_page" || fail "ortolan(1) does not name the option $option"
done
grep -qF "ortolan(1)" <<<"$help_text" || fail "ortolan --help does not point to ortolan(1)"

# Every keyword of the card language stands in the deck page.
deck_page=$(flat_text "$man_dir/ortolan-deck.5")
keywords=$(sed -n 's/^ *"\([^"]*\)",.*/\1/p' "$keywords_header")
[ "$(wc -l <<<"$keywords")" -ge 40 ] || fail "the keyword table was not read from $keywords_header"
while IFS= read -r keyword; do
    keyword=${keyword% }
    grep -qF -- "$keyword" <<<"$deck_page" || fail "ortolan-deck(5) does not name the keyword '$keyword'"
done <<<"$keywords"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "manual pages checked"
