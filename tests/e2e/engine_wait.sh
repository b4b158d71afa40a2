#!/usr/bin/env bash
# While the engine runs the front end keeps its screen, with the wait
# message on row 25 (a progress line of the engine updates it); Ctrl+C
# stops the engine only; afterwards the engine's console lines are shown.
# The engine here is a stand-in beside a copy of 2ortolan, which runs until
# the test lets it end. Usage: engine_wait.sh BUILD_DIR
set -u
. "$(dirname "$0")/tmux_session.sh"

build_dir=$1
mkdir "$work/bin"
cp "$build_dir/bin/2ortolan" "$build_dir/bin/help.txt" "$work/bin/"
cat > "$work/bin/ortolan" <<'EOF'
#!/bin/sh
trap 'echo "Run stopped by signal 2 (SIGINT)." >&2; echo "Ortolan abort." >&2; exit 130' INT
echo "stand-in engine: $*"
echo "progress simulate 3 50" >&2
: > started
i=0
while [ ! -f release ] && [ $i -lt 1200 ]; do sleep 0.1; i=$((i + 1)); done
rm -f started release
echo "Ortolan normal end."
EOF
chmod +x "$work/bin/ortolan"

wait_for_file() {
    local deadline=$((SECONDS + WAIT_SECONDS))
    while [ "$SECONDS" -lt "$deadline" ]; do
        [ -f "$work/$1" ] && return 0
        sleep 0.1
    done
    fail "the engine never made $1"
    screen
    exit 1
}

# A deck that may be run: Simulation (from the menu open now, so many
# menus to the left), a seed, Done; then Execute program.
run_a_deck() {
    local i
    for i in $(seq 1 "$2"); do key Left; done
    wait_for "Replications     (50)"
    key s
    wait_for "Seed for random number generator = "
    key -l 777
    key Enter
    wait_for "Seed 777 correct?"
    key y
    key d
    key Right
    wait_for "Execute program"
    key e
    wait_for "Do you want a glossary of terms in output file?"
    key "$1"
    wait_for_file started
}

start_session 80 25 "PATH=/usr/bin:/bin '$work/bin/2ortolan'"
wait_for "2ORTOLAN, version 1.0. Use arrow keys to navigate or F1 for help"

# While the engine runs: the menus and the wait message with the progress.
run_a_deck n 2
wait_for "Program ORTOLAN creating ortolan1.out (simulate 3/50), wait for menu to return"
shows "Title  Read  Testing  Estimation  Simulation │Execute│" 1 ||
    fail "the menu bar is not on the screen while the engine runs"
screen | grep -qF "stand-in engine" && fail "the engine's console lines were shown while it ran"

# Ctrl+C ends the engine, not the front end, which shows what it said.
key C-c
wait_for "Run stopped by signal 2 (SIGINT)."
shows "Ortolan abort." || fail "the engine's last line is not shown"
shows "stand-in engine: i=ortolan1.inp l=ortolan1.out --progress" || fail "the engine's first line is not shown"
key Enter
wait_until_gone "Ortolan abort."
wait_for "ORTOLAN front-end, version 1.0. Press ALT+highlighted letter or F1 for help"
[ -f "$work/status.txt" ] && fail "Ctrl+C ended the front end"

# A run to its end, with the glossary.
run_a_deck y 1
wait_for "Program ORTOLAN creating ortolan2.out"
: > "$work/release"
wait_for "Ortolan normal end."
shows "stand-in engine: i=ortolan2.inp l=ortolan2.out verbose --progress" || fail "the engine's arguments differ"
key Enter
wait_until_gone "Ortolan normal end."
key t
[ "$(wait_for_exit)" = "exit status 0" ] || fail "2ortolan did not end with status 0"

finish "engine wait"
