#!/usr/bin/env bash
# A new user's first session, started as README says (build/bin/2ortolan,
# with no ortolan on PATH: the front end must find the engine built beside
# it), in an 80 x 25 tmux window: a title, capture histories typed in,
# model selection and a population estimate, the engine run on the deck,
# the listing browsed, then Terminate. Checks the deck, the listing the
# engine wrote and the screen.
# Usage: readme_session.sh SOURCE_DIR BUILD_DIR
set -u
. "$(dirname "$0")/tmux_session.sh"

source_dir=$1
build_dir=$2
front_end=$build_dir/bin/2ortolan

grep -qF "    build/bin/2ortolan" "$source_dir/README.md" || fail "README does not start the front end as build/bin/2ortolan"
[ -x "$build_dir/bin/ortolan" ] || fail "the build put no engine beside the front end"

# Only the system's folders on PATH: no ortolan there.
start_session 80 25 "PATH=/usr/bin:/bin '$front_end'"
wait_for "2ORTOLAN, version 1.0. Use arrow keys to navigate or F1 for help"
shows "│ Title │" 1,4 || fail "the Title menu is not open at the start"

# Title.
key t
wait_for "Enter a title to appear on program output"
key -l "E2E hares"
key Enter
wait_for "Is E2E hares OK?"
key y

# Read: occasions, then X matrix histories typed in.
key Right
wait_for "Read Population"
key o
wait_for "Occasions = "
key 5
key Enter
wait_for "Occasions 5 correct?"
key y
key i
wait_for "XY reduced"
key m
wait_for "Read matrix from file?"
key n
key Enter
wait_for "Capt Hist"
for record in A1 10010 A2 11000 A3 00110 A4 10001 A5 01011; do
    key -l "$record"
    key Enter
done
key Escape
key Escape

# Testing: model selection without occasions.
key Right
wait_for "Model Selection"
key m
wait_for "Do you wish to specify occasions for this test?"
key n

# Estimation: the null estimator.
key Right
wait_for "Abundance"
key a
wait_for "[ Occasions ]"
key e
wait_for "Burnham M(tb)"
key n
key Escape
key Escape

# Execute the engine, without the glossary.
key Right
key Right
wait_for "Execute program"
key e
wait_for "Do you want a glossary of terms in output file?"
key n
wait_for "Ortolan normal end."
key Enter
wait_until_gone "Ortolan normal end."
wait_for "ORTOLAN front-end, version 1.0. Press ALT+highlighted letter or F1 for help"
after_run=$(screen)
echo "$after_run" | sed -n 13p | grep -qF "ortolan2.inp" || fail "the next deck is not named on the output window"
[ "$(echo "$after_run" | sed -n 14p)" = "│$(printf '%78s' '')│" ] || fail "the output window was not cleared"
echo "$after_run" | head -3 | grep -qF "│ Execute program       │" || fail "the Execute menu did not come back"

# Browse the listing in the viewer, and leave it.
key b
wait_for "Input---title='E2E hares'"
key q
wait_for "ORTOLAN front-end, version 1.0. Press ALT+highlighted letter or F1 for help"

key t
[ "$(wait_for_exit)" = "exit status 0" ] || fail "2ortolan did not end with status 0"

expected_deck="Title='E2E hares'
Task Read Captures Occasions=5 X Matrix
FORMAT='(A8, 1X, 5F1.0)'
READ INPUT DATA
A1       10010
A2       11000
A3       00110
A4       10001
A5       01011
Task Model Selection 
Task Population Estimate NULL"
[ "$(cat "$work/ortolan1.inp")" = "$expected_deck" ] || {
    fail "the deck differs"
    diff <(echo "$expected_deck") "$work/ortolan1.inp"
}
[ -f "$work/ortolan2.inp" ] && [ ! -s "$work/ortolan2.inp" ] || fail "the second deck was not started empty"

listing="$work/ortolan1.out"
for text in " Input---title='E2E hares'" \
            "Number of animals captured           5" \
            "Model selection procedure." \
            "Population estimate is" \
            "S u c c e s s f u l   E x e c u t i o n"; do
    grep -qF -- "$text" "$listing" || fail "the listing lacks: $text"
done
grep -qF -- "***  ERROR  ***" "$listing" && fail "the listing reports an error"

finish "README session"
