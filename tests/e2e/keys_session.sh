#!/usr/bin/env bash
# Keys sent by name from tmux (which sends, whatever TERM says, Home as
# \e[1~, End as \e[4~, F1 as \eOP, F5 as \e[15~, Ctrl+Home as \e[1;5H,
# Shift+F1 as \e[1;2P) under the TERM values people commonly run with. Each
# terminal description knows a different part of these sequences (xterm's
# has Shift+F1 as F13, the VT220's has \e[1~ as Find and \e[4~ as Select),
# and every key must arrive as the same PC key code under each of them:
#   - key_codes, the terminal backend on its own, writes the code of every
#     key it reads; each key is followed by "." so that a dropped key, or one
#     that arrives as the characters of its sequence, shows;
#   - the front end itself: Home empties a text field (as it does in the
#     front end's fields: they have no cursor movement), keys the field does
#     not take type nothing, F1 opens the help, and Alt+letter (Esc and the
#     letter) opens that heading's menu, also from within an open menu.
# Usage: keys_session.sh BUILD_DIR KEY_CODES_PROGRAM
set -u
. "$(dirname "$0")/tmux_session.sh"

front_end=$1/bin/2ortolan
key_codes=$2
terms=(xterm xterm-256color screen tmux-256color linux vt220)

# The PC keyboard's codes, 256 plus the key's scan code: Home 71, Up 72,
# PgUp 73, Left 75, Right 77, End 79, Down 80, PgDn 81, Insert 82, Delete
# 83, F1 to F10 59 to 68, F11 133, F12 134, Shift+Tab 15.
declare -A code=(
    [Home]=$((256 + 71)) [Up]=$((256 + 72)) [PPage]=$((256 + 73)) [Left]=$((256 + 75))
    [Right]=$((256 + 77)) [End]=$((256 + 79)) [Down]=$((256 + 80)) [NPage]=$((256 + 81))
    [IC]=$((256 + 82)) [DC]=$((256 + 83)) [F11]=$((256 + 133)) [F12]=$((256 + 134))
)
for n in 1 2 3 4 5 6 7 8 9 10; do code[F$n]=$((256 + 58 + n)); done
# The front end has no codes of their own for these keys with Shift, Ctrl
# or Alt: each arrives as the key itself.
named=(Home End IC DC PPage NPage Up Down Left Right F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12)
modifiers=("" S- C- M-)
marker=46  # "."

# The codes key_codes wrote for one key (sent with the marker after it),
# in $got: empty for a dropped key, "timeout" if the marker never came.
seen=0
read_key() {
    tmux -L "$socket" send-keys -t "$session" "$1" .
    local deadline=$((SECONDS + WAIT_SECONDS)) lines=()
    while :; do
        mapfile -t lines < "$work/codes.txt"
        [ "${#lines[@]}" -gt "$seen" ] && [ "${lines[-1]}" = "$marker" ] && break
        if [ "$SECONDS" -ge "$deadline" ]; then
            got=timeout
            return
        fi
        sleep 0.02
    done
    got="${lines[*]:seen:${#lines[@]}-seen-1}"
    seen=${#lines[@]}
}

# Waits for either of two texts; prints the one the screen shows.
first_shown() {
    local deadline=$((SECONDS + WAIT_SECONDS)) shown
    while :; do
        shown=$(screen)
        for text in "$@"; do
            grep -qF -- "$text" <<<"$shown" && { echo "$text"; return; }
        done
        [ "$SECONDS" -lt "$deadline" ] || return
        sleep 0.1
    done
}

# The question of the Title dialog's confirmation, once it shows.
question() {
    wait_for "OK?" >/dev/null
    screen | grep -o "Is .* OK?"
}

# One key: whether its codes are the expected ones (a mismatch goes into
# $wrong), and whether its marker came at all.
expect_code() {
    read_key "$1"
    [ "$got" = "$2" ] || wrong+=("$1 gave '$got', not $2")
    [ "$got" != timeout ]
}

# Every named key, alone and with each modifier, then Shift+Tab; stops at a
# key whose marker never came (key_codes has gone astray).
check_codes() {
    local name modifier
    for name in "${named[@]}"; do
        for modifier in "${modifiers[@]}"; do
            expect_code "$modifier$name" "${code[$name]}" || return 1
        done
    done
    expect_code BTab $((256 + 15))
}

for term in "${terms[@]}"; do
    if ! infocmp "$term" >/dev/null 2>&1; then
        fail "$term: no terminal description for it is installed"
        continue
    fi

    session="codes-$term"
    : > "$work/codes.txt"
    seen=0
    wrong=()
    start_session 80 25 "TERM=$term '$key_codes' '$work/codes.txt'"
    wait_for "Key codes: press keys, q ends"
    check_codes || screen
    for line in "${wrong[@]}"; do fail "$term: $line"; done
    tmux -L "$socket" kill-session -t "$session" >/dev/null 2>&1

    session="keys-$term"
    rm -f "$work"/ortolan*.inp "$work/status.txt"
    start_session 80 25 "TERM=$term '$front_end'"
    wait_for "2ORTOLAN, version 1.0. Use arrow keys to navigate or F1 for help"

    # Shift+F1 in the open Title menu is F1: the help, where t shows the
    # Testing topic (without the help, t opens the Title dialog instead).
    key S-F1
    key t
    case $(first_shown "Press any key to continue" "Enter a title to appear on program output") in
    Press*)
        key x
        key q
        wait_until_gone "Choose heading about which you would like help" ;;
    *)
        fail "$term: Shift+F1 did not open the help"
        key Escape ;;
    esac

    # Home, and Ctrl+Home, empty the field; the other keys type nothing.
    key t
    wait_for "Enter a title to appear on program output"
    key -l "bc"
    key Home
    key -l "A"
    key Enter
    [ "$(question)" = "Is A OK?" ] || fail "$term: Home did not empty the field: $(question)"
    key c
    key t
    wait_for "Enter a title to appear on program output"
    key -l "abc"
    key C-Home
    key -l "x"
    key End IC DC PPage NPage F2 F5 F12 C-End S-DC M-F3
    key -l "yz"
    key Enter
    [ "$(question)" = "Is xyz OK?" ] || fail "$term: Ctrl+Home did not empty the field, or a key typed text: $(question)"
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
