#!/usr/bin/env python3
"""The engine's --report option at the edges of a run: a report that would
overwrite the deck, the listing or the results document is refused before
anything is written; a report that cannot be created stops the run before it
starts; a run that ends early still writes its report, which says why.

    check_report_option.py ORTOLAN
"""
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

    refused = (("deck.inp", "l=deck.lst"), ("new.lst", "l=./new.lst"), ("deck.lst", "l=deck.lst"),
               ("doc.json", "--json=doc.json"))
    for target, other in refused:
        r = run("i=deck.inp", "l=deck.lst", other, f"--report={target}")
        if r.returncode != 1 or "left untouched" not in r.stderr:
            failures.append(f"--report={target} with {other}: status {r.returncode}, {r.stderr!r}")
    if open(deck).read() != "task closure test\n":
        failures.append("the deck was changed")
    if os.path.exists(os.path.join(work, "new.lst")):
        failures.append("a refused report left a file behind")

    r = run("i=deck.inp", "l=deck.lst", "--report=no/such/folder/out.html")
    if r.returncode != 1 or "the report 'no/such/folder/out.html' could not be opened" not in r.stderr:
        failures.append(f"unwritable report: status {r.returncode}, {r.stderr!r}")

    # A deck that is not there ends the run early; the report says so.
    r = run("i=missing.inp", "l=missing.lst", "--report=missing.html")
    page = open(os.path.join(work, "missing.html")).read() if os.path.exists(os.path.join(work, "missing.html")) else ""
    if r.returncode != 1 or '<p class="ended">The run ended early: ' not in page or not page.endswith("</html>\n"):
        failures.append(f"early end: status {r.returncode}, report of {len(page)} bytes")

    r = run("i=deck.inp", "l=plain.lst")
    if r.returncode != 0 or any(name.endswith(".html") for name in os.listdir(work) if name != "missing.html"):
        failures.append(f"without --report: status {r.returncode}, files {os.listdir(work)}")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
