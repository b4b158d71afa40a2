#!/usr/bin/env python3
"""The engine's --json option at the edges of a run: a document that would
overwrite the deck or the listing is refused before anything is written; a
document that cannot be created stops the run before it starts; without
--json no document is written."""

import os
import subprocess
import sys
import tempfile

engine = sys.argv[1]
failures = []
with tempfile.TemporaryDirectory() as work:
    deck = os.path.join(work, "deck.inp")
    with open(deck, "w") as f:
        f.write("task closure test\n")
    run = lambda *args: subprocess.run([engine, *args], cwd=work, capture_output=True, text=True)

    # The listing is refused whether it exists already or not.
    for target, listing in (("deck.inp", "deck.lst"), ("new.lst", "./new.lst"), ("deck.lst", "deck.lst")):
        r = run("i=deck.inp", f"l={listing}", f"--json={target}")
        if r.returncode != 1 or "left untouched" not in r.stderr:
            failures.append(f"--json={target}: status {r.returncode}, {r.stderr!r}")
    if open(deck).read() != "task closure test\n":
        failures.append("the deck was changed")
    if os.path.exists(os.path.join(work, "new.lst")):
        failures.append("a refused document left a file behind")

    r = run("i=deck.inp", "l=deck.lst", "--json=no/such/folder/out.json")
    if r.returncode != 1 or "could not be opened" not in r.stderr:
        failures.append(f"unwritable document: status {r.returncode}, {r.stderr!r}")

    r = run("i=deck.inp", "l=plain.lst")
    if r.returncode != 0 or any(name.endswith(".json") for name in os.listdir(work)):
        failures.append(f"without --json: status {r.returncode}, files {os.listdir(work)}")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
