#!/usr/bin/env python3
"""The engine's --json option at the edges of a run: a document that would
overwrite the deck or the listing is refused before anything is written; a
document that cannot be created stops the run before it starts; without
--json no document is written; a run stopped by SIGTERM still writes its
document, which says so."""

import json
import os
import signal
import subprocess
import sys
import tempfile
import time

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

    # A simulation far longer than the test, stopped by SIGTERM.
    with open(os.path.join(work, "long.inp"), "w") as f:
        f.write("task simulate population=300 occasions=7 replications=2000000 seed=4711\n"
                "heterogeneity= 150 0.2 150 0.4\n"
                "task closure test\n")
    engine_run = subprocess.Popen([engine, "i=long.inp", "l=long.lst", "--json=long.json", "jobs=1"], cwd=work,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    time.sleep(1.0)
    engine_run.send_signal(signal.SIGTERM)
    _, stderr = engine_run.communicate(timeout=60)
    if engine_run.returncode != 128 + signal.SIGTERM:
        failures.append(f"SIGTERM: status {engine_run.returncode}, {stderr!r}")
    try:
        document = json.load(open(os.path.join(work, "long.json")))
        if document["completed"] or "SIGTERM" not in (document["reason"] or ""):
            failures.append(f"SIGTERM: completed {document['completed']}, reason {document['reason']!r}")
        if [t["task"] for t in document["tasks"]] != ["simulate"] or document["tasks"][0]["finished"]:
            failures.append(f"SIGTERM: tasks {[(t['task'], t['finished']) for t in document['tasks']]}")
    except (OSError, ValueError) as error:
        failures.append(f"SIGTERM: no document: {error}")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
