#!/usr/bin/env bash
# A terminal smaller than 80 x 25 is told what the front end needs, and the
# front end goes on once it is enlarged; a larger one shows the screen at
# its top left; Ctrl+C leaves while the terminal is too small.
# Usage: small_terminal.sh BUILD_DIR
set -u
. "$(dirname "$0")/tmux_session.sh"

front_end=$1/bin/2ortolan
resize() { tmux -L "$socket" resize-window -t "$session" -x "$1" -y "$2"; }

start_session 60 20 "'$front_end'"
wait_for "2ortolan needs a terminal of at least 80 x 25; this one is"
shows "60 x 20. Enlarge it to go on, or press Ctrl+C to leave." || fail "the size is not told"
key t  # waits for the terminal to grow: no dialog opens meanwhile

resize 120 40
wait_for "2ORTOLAN, version 1.0. Use arrow keys to navigate or F1 for help"
screen | grep -qF "Enter a title to appear on program output" && fail "a key typed while too small was taken"
shows "Output window" 13 || fail "the screen is not at the top left of a large terminal"

resize 70 25
wait_for "this one is 70 x 25"
key C-c
[ "$(wait_for_exit)" = "exit status 1" ] || fail "Ctrl+C did not end the front end"
wait_for "2ortolan needs a terminal of at least 80 x 25"

finish "small terminal"
