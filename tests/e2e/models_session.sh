#!/usr/bin/env bash
# The likelihood models from the front end, in an 80 x 25 tmux window:
# capture histories typed in, Estimation > Likelihood Models with two
# models of the full likelihood and a p( terms ) model, the engine run on
# the deck, then Terminate. Checks the screens on the way, the deck and the
# listing the engine wrote.
# Usage: models_session.sh BUILD_DIR
set -u
. "$(dirname "$0")/tmux_session.sh"

build_dir=$1
start_session 80 25 "'$build_dir/bin/2ortolan'"
wait_for "2ORTOLAN, version 1.0. Use arrow keys to navigate or F1 for help"

# Read: five occasions of X matrix histories typed in.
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
records="A1 10010 A2 11000 A3 00110 A4 10001 A5 01011 A6 11100 A7 00101 A8 10100 A9 01100 B1 00011 B2 10110 B3 01001"
for record in $records; do
    key -l "$record"
    key Enter
done
key Escape
key Escape

# Estimation: Likelihood Models, M0 and Mt from the full likelihood, p(b).
key Right
wait_for "Model Selection"
key Right
wait_for "Likelihood Models"
key l
wait_for "Conditional likelihood"
shows "p( terms )" || fail "the menu has no p( terms ) entry"
key f
wait_for "Mth2  occasions, 2 classes"
key 0
key t
wait_for "Task Likelihood Models M0 Mt"
key Escape
key p
wait_for "Terms of p( ), joined by + :"
key -l "b"
key Enter
wait_for "Model p(b) correct?"
key y
wait_for "Task Likelihood Models M0 Mt p(b)"
key Escape
wait_until_gone "Conditional likelihood"

# Execute the engine, without the glossary, then Terminate.
key Right
key Right
wait_for "Execute program"
key e
wait_for "Do you want a glossary of terms in output file?"
key n
wait_for "Ortolan normal end."
key Enter
wait_until_gone "Ortolan normal end."
key t
[ "$(wait_for_exit)" = "exit status 0" ] || fail "2ortolan did not end with status 0"

deck=$(cat "$work/ortolan1.inp")
grep -qxF "Task Likelihood Models M0 Mt p(b)" <<<"$deck" || fail "the deck lacks the likelihood models card: $deck"
listing="$work/ortolan1.out"
for text in " Input---task likelihood models m0 mt p(b)" \
            " Likelihood models ranked by AICc, with N averaged over the models." \
            " Number of animals captured, M(t+1), was    12" \
            " p(b), conditional likelihood, K = 2" \
            " Model-averaged N (Buckland et al. 1997): full likelihood" \
            "S u c c e s s f u l   E x e c u t i o n"; do
    grep -qF -- "$text" "$listing" || fail "the listing lacks: $text"
done
grep -qF -- "***  ERROR  ***" "$listing" && fail "the listing reports an error"

finish "Likelihood models session"
