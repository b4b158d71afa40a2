#!/usr/bin/env bash
# Keys as terminals send them, under several TERM values inside tmux (which
# sends Home as \e[1~ and End as \e[4~ whatever TERM says): Home empties a
# text field, and Alt+letter (Esc and the letter) opens that heading's menu,
# also from within an open menu. Usage: keys_session.sh BUILD_DIR
set -u
. "$(dirname "$0")/tmux_session.sh"

front_end=$1/bin/2ortolan

for term in xterm xterm-256color screen; do
    session="keys-$term"
    rm -f "$work"/ortolan*.inp "$work/status.txt"
    start_session 80 25 "TERM=$term '$front_end'"
    wait_for "2ORTOLAN, version 1.0. Use arrow keys to navigate or F1 for help"

    # Home empties the field; End, Delete, PgUp and PgDn type nothing.
    key t
    wait_for "Enter a title to appear on program output"
    key -l "abc"
    key Home
    key -l "x"
    for name in End DC PPage NPage; do key "$name"; done
    key -l "yz"
    key Enter
    wait_for "Is xyz OK?"
    key c

    # Alt+letter from the open Title menu, then from the Execute menu.
    key M-x
    wait_for "Browse program output"
    key M-r
    wait_for "Read Population"
    shows "│Read│" 1 || fail "$term: Alt+R did not open the Read menu"
    key M-x
    wait_for "Terminate program"
    key t
    [ "$(wait_for_exit)" = "exit status 0" ] || fail "$term: 2ortolan did not end with status 0"
    [ -s "$work/ortolan1.inp" ] && fail "$term: a card was written"
    tmux -L "$socket" kill-session -t "$session" >/dev/null 2>&1
done

finish "keys session"
