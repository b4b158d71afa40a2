#!/usr/bin/env bash
# Installs the build into a temporary prefix, runs the installed engine on
# every installed example deck, and starts the installed front end in tmux
# with a PATH that holds no engine: it must find its help (F1 shows a topic)
# and the engine beside itself (a simulation run from the Execute menu
# leaves its listing), and show a long simulation's progress on row 25.
# Usage: install_test.sh BUILD_DIR
set -u
build=$1

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

prefix=$(mktemp -d "${TMPDIR:-/tmp}/ortolan-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix/usr" >"$prefix/install.log" 2>&1 || {
    cat "$prefix/install.log"
    exit 1
}

for file in bin/ortolan bin/2ortolan share/ortolan/help.txt share/ortolan/schema/results.schema.json \
            share/man/man1/ortolan.1 share/man/man1/2ortolan.1 share/man/man5/ortolan-deck.5 \
            share/doc/ortolan/examples/README.md share/doc/ortolan/examples/first.inp; do
    [ -f "$prefix/usr/$file" ] || fail "$file was not installed"
done
[ -x "$prefix/usr/bin/ortolan" ] && [ -x "$prefix/usr/bin/2ortolan" ] || fail "the programs are not executable"
grep -q " ortolan(1)" <(MANWIDTH=80 man -l "$prefix/usr/share/man/man5/ortolan-deck.5" 2>/dev/null) ||
    fail "the installed ortolan-deck(5) does not render"

# The installed engine on each installed example, in a folder of its own
# that holds the data files they read as well.
runs=$prefix/runs
mkdir -p "$runs"
cp "$prefix"/usr/share/doc/ortolan/examples/* "$runs/"
for deck in "$prefix"/usr/share/doc/ortolan/examples/*.inp; do
    name=$(basename "$deck" .inp)
    out=$(cd "$runs" && env -i PATH=/usr/bin:/bin "$prefix/usr/bin/ortolan" "i=$name.inp" "l=$name.lst" 2>&1)
    [ "$out" = "Ortolan normal end." ] || fail "the installed engine on $name.inp said: $out"
    grep -qF "S u c c e s s f u l   E x e c u t i o n" "$runs/$name.lst" || fail "$name.lst did not end successfully"
    grep -qF -- "***  ERROR  ***" "$runs/$name.lst" && fail "$name.lst reports an error"
done

# The front end, in a tmux session of the end-to-end tests' kind.
. "$(dirname "$0")/../e2e/tmux_session.sh"
trap 'cleanup; rm -rf "$prefix"' EXIT
start_session 80 25 "env -i HOME='$work' TERM=xterm PATH=/usr/bin:/bin '$prefix/usr/bin/2ortolan'"
wait_for "2ORTOLAN, version 1.0. Use arrow keys to navigate or F1 for help"

# From the Simulation menu: sets the number of replicates, then runs the
# engine from the Execute menu, without a glossary.
execute_replicates() {
    wait_for "Replications     (50)"
    key r
    wait_for "Number of replicates of simulation experiment ="
    key -l "$1"
    key Enter
    wait_for "Replicates $1 correct?"
    key y
    key d
    key Right
    wait_for "Execute program"
    key e
    wait_for "Do you want a glossary of terms in output file?"
    key n
}

# The overall help on the title comes from the installed help file.
key F1
wait_for "Choose heading about which you would like help"
key i
wait_for "TITLE -- a title for the pages of the output"
wait_for "Press any key to continue"
key Escape
wait_for "Choose heading about which you would like help"
key q

# A simulation of five replications, run from the Execute menu.
for _ in 1 2 3 4; do key Right; done
execute_replicates 5
# What the engine said on its console is shown once it has ended.
wait_for "Ortolan normal end."
key Enter
wait_for "ORTOLAN front-end, version 1.0. Press ALT+highlighted letter or F1 for help"

# A simulation of a million replications: its progress shows on row 25
# while it runs, then Ctrl+C stops it.
key Left
execute_replicates 1000000
shown=
for _ in $(seq 1 300); do
    screen | sed -n 25p | grep -qE "simulate [0-9]+/1000000" && { shown=yes; break; }
    sleep 0.1
done
[ -n "$shown" ] || { fail "row 25 never showed the simulation's progress"; screen; }
key C-c
# The engine's last words (it names the signal that stopped it) are shown
# in a box over the menus, which stay visible beneath it: the box is
# answered first.
for _ in $(seq 1 300); do
    screen | grep -qF "Ortolan abort." && { key Enter; continue; }
    screen | grep -qF "ORTOLAN front-end, version 1.0. Press ALT+highlighted letter or F1 for help" && break
    sleep 0.1
done
wait_for "ORTOLAN front-end, version 1.0. Press ALT+highlighted letter or F1 for help"
key t
[ "$(wait_for_exit)" = "exit status 0" ] || fail "the installed 2ortolan did not end with status 0"
grep -qF " Input---task simulate replications=5" "$work/ortolan1.out" 2>/dev/null ||
    fail "the installed engine did not write the listing of the front end's deck"
grep -qF "S u c c e s s f u l   E x e c u t i o n" "$work/ortolan1.out" 2>/dev/null ||
    fail "the front end's run did not end successfully"

finish "installation"
