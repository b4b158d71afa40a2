# What the end-to-end scripts share: a tmux server of their own, a work
# folder removed afterwards, keys sent one at a time, and waits for screen
# contents (generous, so that a loaded machine does not fail a test).
# Sourced by the scripts; each calls start_session once. A script that
# checked other things before sourcing keeps its count of failures.

failures=${failures:-0}
if ! command -v tmux >/dev/null 2>&1; then
    echo "tmux is not installed: the end-to-end test is skipped"
    [ "$failures" -eq 0 ] && exit 77
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/ortolan-e2e.XXXXXX")
socket="ortolan-e2e-$$"
session=session
WAIT_SECONDS=${WAIT_SECONDS:-60}

cleanup() {
    tmux -L "$socket" kill-server >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Starts a session of the given size running a command in the work folder;
# the command's exit status goes to status.txt when it ends.
start_session() {
    local columns=$1 rows=$2 command=$3
    tmux -L "$socket" -f /dev/null new-session -d -x "$columns" -y "$rows" -s "$session" \
        "cd '$work' && $command; echo \"exit status \$?\" > '$work/status.txt'; sleep 600"
}

screen() { tmux -L "$socket" capture-pane -p -t "$session"; }

# Whether a text appears on the screen, or on the rows ROWS when they are
# given (13, or 1,4), within the wait: the program may still be drawing
# when the screen is read, so a check waits for what it looks for.
shows() {
    local text=$1 rows=${2:-} deadline=$((SECONDS + WAIT_SECONDS))
    while :; do
        if [ -n "$rows" ]; then screen | sed -n "${rows}p"; else screen; fi | grep -qF -- "$text" && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Waits for a text to appear on the screen. If it never does, the session
# has gone astray: the screen is shown and the test ends.
wait_for() {
    shows "$1" && return 0
    fail "the screen never showed: $1"
    screen
    exit 1
}

# Waits for a text to leave the screen (the test ends if it stays).
wait_until_gone() {
    local deadline=$((SECONDS + WAIT_SECONDS))
    while [ "$SECONDS" -lt "$deadline" ]; do
        screen | grep -qF -- "$1" || return 0
        sleep 0.1
    done
    fail "the screen still shows: $1"
    screen
    exit 1
}

# One key (or, with -l, a text) at a time, with a pause that keeps an Esc
# apart from the key after it.
key() {
    tmux -L "$socket" send-keys -t "$session" "$@"
    sleep 0.2
}

# Waits for the program in the session to end; prints its exit status line.
wait_for_exit() {
    local deadline=$((SECONDS + WAIT_SECONDS))
    while [ "$SECONDS" -lt "$deadline" ]; do
        [ -f "$work/status.txt" ] && { cat "$work/status.txt"; return 0; }
        sleep 0.1
    done
    echo "still running"
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "$1 passed"
    exit 0
}
