#!/usr/bin/env python3
"""The engine's --json and --report options at the edges of a run: a
document or report that would overwrite the deck, the listing (or, for the
report, the results document) is refused before anything is written; one
that cannot be created stops the run before it starts; without the option
nothing is written; a run that ends early (a missing deck, SIGTERM) still
writes both, and they say why.

    check_output_options.py ORTOLAN
"""

import json
import os
import shutil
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
    exists = lambda name: os.path.exists(os.path.join(work, name))

    for option, what, extension in (("--json", "the results document", "json"), ("--report", "the report", "html")):
        # The listing is refused whether it exists already or not.
        refused = [("deck.inp", "l=deck.lst"), ("new.lst", "l=./new.lst"), ("deck.lst", "l=deck.lst")]
        if option == "--report":
            refused.append(("doc.json", "--json=doc.json"))
        for target, other in refused:
            r = run("i=deck.inp", "l=deck.lst", other, f"{option}={target}")
            if r.returncode != 1 or "left untouched" not in r.stderr:
                failures.append(f"{option}={target} with {other}: status {r.returncode}, {r.stderr!r}")
        if open(deck).read() != "task closure test\n":
            failures.append(f"{option}: the deck was changed")
        if exists("new.lst"):
            failures.append(f"{option}: a refusal left a file behind")

        r = run("i=deck.inp", "l=deck.lst", f"{option}=no/such/folder/out.{extension}")
        if r.returncode != 1 or f"{what} 'no/such/folder/out.{extension}' could not be opened" not in r.stderr:
            failures.append(f"{option}: unwritable name: status {r.returncode}, {r.stderr!r}")

        before = set(os.listdir(work))
        r = run("i=deck.inp", "l=plain.lst")
        made = [name for name in set(os.listdir(work)) - before if name.endswith("." + extension)]
        if r.returncode != 0 or made:
            failures.append(f"without {option}: status {r.returncode}, made {made}")

    # A deck that is not there ends the run early; both say so.
    r = run("i=missing.inp", "l=missing.lst", "--json=missing.json", "--report=missing.html")
    page = open(os.path.join(work, "missing.html")).read() if exists("missing.html") else ""
    if r.returncode != 1 or '<p class="ended">The run ended early: ' not in page or not page.endswith("</html>\n"):
        failures.append(f"early end: status {r.returncode}, report of {len(page)} bytes")
    try:
        document = json.load(open(os.path.join(work, "missing.json")))
        if document["completed"] or "missing.inp" not in (document["reason"] or ""):
            failures.append(f"early end: completed {document['completed']}, reason {document['reason']!r}")
    except (OSError, ValueError) as error:
        failures.append(f"early end: no document: {error}")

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

    # The report the engine writes is the report program's page of the
    # engine's document; without the report program the run says so.
    with open(os.path.join(work, "first.inp"), "w") as f:
        f.write("task read captures histories\nread input\n11010 4;\n01101 3;\n10001 5;\n00110 2;\n"
                "task population estimate null\n")
    dated = {**os.environ, "SOURCE_DATE_EPOCH": "1041897600"}
    r = subprocess.run([engine, "i=first.inp", "l=first.lst", "--json=first.json", "--report=first.html"],
                       cwd=work, capture_output=True, text=True, env=dated)
    report_program = os.path.join(os.path.dirname(engine), "ortolan-report")
    again = subprocess.run([report_program, "first.json", "again.html"], cwd=work, capture_output=True, text=True,
                           env=dated)
    if r.returncode != 0 or again.returncode != 0:
        failures.append(f"report program: {r.stderr!r} {again.stderr!r}")
    elif open(os.path.join(work, "first.html")).read() != open(os.path.join(work, "again.html")).read():
        failures.append("the engine's report is not the report program's page of its document")
    alone = os.path.join(work, "alone")
    os.mkdir(alone)
    shutil.copy(engine, alone)
    r = subprocess.run([os.path.join(alone, os.path.basename(engine)), "i=first.inp", "l=alone.lst",
                        "--report=alone.html"], cwd=work, capture_output=True, text=True,
                       env={**dated, "PATH": "/nonexistent"})
    if r.returncode != 1 or "the report 'alone.html' could not be written: ortolan-report could not be run" not in r.stderr:
        failures.append(f"without the report program: status {r.returncode}, {r.stderr!r}")
    if exists("alone.html"):
        failures.append("without the report program a report file was made")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
