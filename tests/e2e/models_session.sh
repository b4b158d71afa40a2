#!/usr/bin/env bash
# The likelihood models from the front end, in an 80 x 25 tmux window:
# the CSV file of the whole-deck tests read with its two covariates,
# Estimation > Likelihood Models with two models of the full likelihood and
# a p( terms ) model of a covariate, the engine run on the deck, then
# Terminate. Checks the screens on the way, the deck and the listing the
# engine wrote.
# Usage: models_session.sh SOURCE_DIR BUILD_DIR
set -u
. "$(dirname "$0")/tmux_session.sh"

source_dir=$1
build_dir=$2
cp "$source_dir/tests/decks/models.csv" "$work/voles.csv"
start_session 80 25 "'$build_dir/bin/2ortolan'"
wait_for "2ORTOLAN, version 1.0. Use arrow keys to navigate or F1 for help"

# Read: six occasions from the CSV file, with its columns of covariates.
key Right
wait_for "Read Population"
key o
wait_for "Occasions = "
key 6
key Enter
wait_for "Occasions 6 correct?"
key y
key i
wait_for "XY reduced"
key s
wait_for "Read matrix from file?"
key y
key Enter
wait_for "Name of input file"
key -l "voles.csv"
key Enter
wait_for "Does the file have columns of covariates?"
key y
wait_for "Covariates"
key -l "weight,male"
key Enter
wait_for "Task Read Captures Occasions=6 CSV FILE='voles.csv' Covariates=weight,male"
key Escape
wait_until_gone "XY reduced"

# Estimation: Likelihood Models, M0 and Mt from the full likelihood, p(b+weight).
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
key -l "b+weight"
key Enter
wait_for "Model p(b+weight) correct?"
key y
wait_for "Task Likelihood Models M0 Mt p(b+weight)"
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
expected_deck="Task Read Captures Occasions=6 CSV FILE='voles.csv' Covariates=weight,male
Task Likelihood Models M0 Mt p(b+weight)"
[ "$deck" = "$expected_deck" ] || {
    fail "the deck differs"
    diff <(echo "$expected_deck") <(echo "$deck")
}
listing="$work/ortolan1.out"
for text in " Input---task likelihood models m0 mt p(b+weight)" \
            " Likelihood models ranked by AICc, with N averaged over the models." \
            " Number of animals captured, M(t+1), was   114" \
            " p(b+weight), conditional likelihood, K = 3" \
            " Model-averaged N (Buckland et al. 1997): full likelihood" \
            "S u c c e s s f u l   E x e c u t i o n"; do
    grep -qF -- "$text" "$listing" || fail "the listing lacks: $text"
done
grep -qF -- "***  ERROR  ***" "$listing" && fail "the listing reports an error"

finish "Likelihood models session"
