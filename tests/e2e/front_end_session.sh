#!/usr/bin/env bash
# A whole short session of the front end in an 80 x 25 tmux window: a title,
# capture histories typed in, model selection and a population estimate,
# the engine run on the deck, then Terminate. Checks the deck, the listing
# the engine wrote and the screen. Usage: front_end_session.sh 2ORTOLAN ORTOLAN
set -u

front_end=$1
engine=$2

if ! command -v tmux >/dev/null 2>&1; then
    echo "tmux is not installed: the end-to-end test of the front end is skipped"
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/ortolan-e2e.XXXXXX")
socket="ortolan-e2e-$$"
session=session
socket_path=
cleanup() {
    tmux -L "$socket" kill-server >/dev/null 2>&1
    [ -n "$socket_path" ] && rm -f "$socket_path"
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

screen() { tmux -L "$socket" capture-pane -p -t "$session"; }

# Waits up to ten seconds for a text to appear on the screen.
wait_for() {
    for _ in $(seq 1 100); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "the screen never showed: $1"
    screen
    return 1
}

# One key (or, with -l, a text) at a time, with a pause that keeps an Esc
# apart from the key after it.
key() {
    tmux -L "$socket" send-keys -t "$session" "$@"
    sleep 0.2
}

# The engine is found along PATH (it is not beside this 2ortolan).
tmux -L "$socket" new-session -d -x 80 -y 25 -s "$session" \
    "cd '$work' && PATH='$(dirname "$engine")':\$PATH '$front_end'; echo \"exit status \$?\" > status.txt; sleep 60"

socket_path=$(tmux -L "$socket" display-message -p '#{socket_path}' 2>/dev/null)
wait_for "2ORTOLAN, version 1.0. Use arrow keys to navigate or F1 for help" || exit 1
screen | head -4 | grep -qF "│ Title │" || fail "the Title menu is not open at the start"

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
wait_for "ORTOLAN front-end, version 1.0. Press ALT+highlighted letter or F1 for help"
after_run=$(screen)
echo "$after_run" | sed -n 13p | grep -qF "ortolan2.inp" || fail "the next deck is not named on the output window"
[ "$(echo "$after_run" | sed -n 14p)" = "│$(printf '%78s' '')│" ] || fail "the output window was not cleared"
echo "$after_run" | head -3 | grep -qF "│ Execute program       │" || fail "the Execute menu did not come back"

key t
for _ in $(seq 1 50); do [ -f "$work/status.txt" ] && break; sleep 0.1; done
[ "$(cat "$work/status.txt" 2>/dev/null)" = "exit status 0" ] || fail "2ortolan did not end with status 0"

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

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "front end session passed"
