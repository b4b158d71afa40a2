#!/usr/bin/env python3
"""What the engine writes never destroys what it reads or another output,
and the command line says what it did not understand.

- Two outputs that are one file (the same name, a link, another spelling of
  the name) are refused before any file is made or emptied.
- An output that names a capture-data file the deck reads is refused before
  the data are touched.
- The results document and the report replace their files whole at the end:
  while a run goes on, a reader sees the file that was there before.
- A run refused because another run holds its listing leaves every output
  as it was.
- A bare deck name runs that deck; -h and -V are --help and --version; an
  option the engine does not know, or a --json without its file, is refused
  with a line saying so, and nothing is written.

    check_output_safety.py ORTOLAN
"""

import fcntl
import json
import os
import signal
import subprocess
import sys
import tempfile
import time

engine = sys.argv[1]
failures = []

CAPTURES = "title='Grid A'\ntask read captures histories file='grid.hist'\ntask population estimate null\n"
HISTORIES = "11010 4;\n01101 3;\n10001 5;\n00110 2;\n10100 3;\n11100 2;\n00011 4;\n01010 3;\n"
LONG = ("task simulate population=300 occasions=7 replications=2000000 seed=4711\n"
        "heterogeneity= 150 0.2 150 0.4\n")


def check(condition, what):
    if not condition:
        failures.append(what)


def fresh_folder():
    folder = tempfile.mkdtemp()
    with open(os.path.join(folder, "deck.inp"), "w") as f:
        f.write(CAPTURES)
    with open(os.path.join(folder, "grid.hist"), "w") as f:
        f.write(HISTORIES)
    return folder


def run(folder, *args):
    return subprocess.run([engine, *args], cwd=folder, capture_output=True, text=True,
                          env={**os.environ, "SOURCE_DATE_EPOCH": "1041897600"})


def contents(folder):
    """Every file of the folder with its bytes."""
    return {name: open(os.path.join(folder, name), "rb").read() for name in sorted(os.listdir(folder))
            if os.path.isfile(os.path.join(folder, name))}


def refused_untouched(folder, args, reason, what):
    before = contents(folder)
    r = run(folder, *args)
    check(r.returncode == 1, f"{what}: status {r.returncode}, {r.stderr!r}")
    check(reason in r.stderr, f"{what}: {reason!r} not in {r.stderr!r}")
    check(r.stderr.endswith("Ortolan abort.\n"), f"{what}: console {r.stderr!r}")
    after = contents(folder)
    changed = sorted(name for name in set(after) | set(before) if after.get(name) != before.get(name))
    check(not changed, f"{what}: files changed: {changed}")


# Two outputs that are one file.
folder = fresh_folder()
with open(os.path.join(folder, "out.json"), "w") as f:
    f.write("previous\n")
os.symlink("out.json", os.path.join(folder, "link.json"))
os.mkdir(os.path.join(folder, "sub"))
for args, reason in [
        (["i=deck.inp", "l=run.lst", "--json=out.json", "--report=out.json"],
         "the report 'out.json' is the results document 'out.json'; both were left untouched"),
        (["i=deck.inp", "l=run.lst", "--json=out.json", "--report=link.json"],
         "the report 'link.json' is the results document 'out.json'"),
        (["i=deck.inp", "l=out.json", "--json=link.json"],
         "the results document 'link.json' is the listing file 'out.json'"),
        (["i=deck.inp", "l=run.lst", "--json=new.json", "--report=sub/../new.json"],
         "the report 'sub/../new.json' is the results document 'new.json'"),
        (["i=deck.inp", "l=run.lst", "--report=./deck.inp"], "the report './deck.inp' is the deck")]:
    refused_untouched(folder, args, reason, " ".join(args))

# Outputs that name a capture-data file the deck reads, by its name or as
# the default file of a read-captures task that names none.
for args, reason in [
        (["i=deck.inp", "l=grid.hist"], "the listing file 'grid.hist' is the capture-data file 'grid.hist'"),
        (["i=deck.inp", "l=run.lst", "--json=grid.hist"], "the results document 'grid.hist' is the capture-data file"),
        (["i=deck.inp", "l=run.lst", "--report=./grid.hist"], "the report './grid.hist' is the capture-data file")]:
    refused_untouched(folder, args, reason, " ".join(args))
with open(os.path.join(folder, "default.inp"), "w") as f:
    f.write("task read captures occasions=5 x matrix\nformat='(a3,5f2.0)'\ntask model selection\n")
with open(os.path.join(folder, "ortodt"), "w") as f:
    f.write("001 1 1 0 1 0\n002 0 1 0 1 0\n003 1 1 0 0 1\n")
refused_untouched(folder, ["i=default.inp", "l=ortodt"], "the listing file 'ortodt' is the capture-data file 'ortodt'",
                  "the default capture-data file")
# A deck read from a pipe is not read ahead: the data file is found to be an
# output when it is opened, and refused there, with the reason in the listing.
before = contents(folder)
piped = subprocess.run([engine, "i=/dev/stdin", "l=piped.lst", "--json=grid.hist"], cwd=folder, input=CAPTURES,
                       capture_output=True, text=True, env={**os.environ, "SOURCE_DATE_EPOCH": "1041897600"})
check(piped.returncode == 1 and "the capture-data file 'grid.hist' is the results document 'grid.hist'" in piped.stderr,
      f"a piped deck reading an output: status {piped.returncode}, {piped.stderr!r}")
check(open(os.path.join(folder, "grid.hist")).read() == HISTORIES, "a piped deck's output overwrote its data")
check("is an output of this run" in open(os.path.join(folder, "piped.lst")).read(), "the piped refusal is not in the listing")
os.remove(os.path.join(folder, "piped.lst"))
# A read input card: the records are in the deck and ortodt is no input.
with open(os.path.join(folder, "inline.inp"), "w") as f:
    f.write("task read captures occasions=5 x matrix\nformat='(a3,5f2.0)'\nread input\n001 1 1 0 1 0\n")
r = run(folder, "i=inline.inp", "l=ortodt")
check(r.returncode == 0, f"in-line records with l=ortodt: status {r.returncode}, {r.stderr!r}")

# Written whole at the end: during the run the previous document stays.
folder = fresh_folder()
with open(os.path.join(folder, "long.inp"), "w") as f:
    f.write(LONG)
for name in ("long.json", "long.html"):
    with open(os.path.join(folder, name), "w") as f:
        f.write("previous\n")
os.chmod(os.path.join(folder, "long.json"), 0o640)
process = subprocess.Popen([engine, "i=long.inp", "l=long.lst", "--json=long.json", "--report=long.html", "jobs=1"],
                           cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
time.sleep(1.0)
for name in ("long.json", "long.html"):
    check(open(os.path.join(folder, name)).read() == "previous\n", f"{name} changed while the run went on")
process.send_signal(signal.SIGTERM)
process.communicate(timeout=60)
check(process.returncode == 128 + signal.SIGTERM, f"SIGTERM: status {process.returncode}")
try:
    document = json.load(open(os.path.join(folder, "long.json")))
    check(not document["completed"], "the stopped run's document says it completed")
except ValueError as error:
    failures.append(f"the document after SIGTERM is no JSON: {error}")
check(open(os.path.join(folder, "long.html")).read().endswith("</html>\n"), "the report after SIGTERM is not whole")
check(os.stat(os.path.join(folder, "long.json")).st_mode & 0o777 == 0o640, "the document lost its permissions")
check(sorted(os.listdir(folder)) == ["deck.inp", "grid.hist", "long.html", "long.inp", "long.json", "long.lst"],
      f"files left behind: {sorted(os.listdir(folder))}")

# Two runs that name one document leave one whole document.
folder = fresh_folder()
with open(os.path.join(folder, "short.inp"), "w") as f:
    f.write("task closure test\n")
runs = [subprocess.Popen([engine, f"i={deck}", f"l=run{k}.lst", "--json=both.json"], cwd=folder,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for k, deck in enumerate(["deck.inp", "short.inp"] * 4)]
for p in runs:
    p.wait(timeout=60)
try:
    json.load(open(os.path.join(folder, "both.json")))
except ValueError as error:
    failures.append(f"two runs on one document left no JSON: {error}")

# A listing that another run holds: every output stays as it was.
folder = fresh_folder()
for name in ("held.json", "held.html"):
    with open(os.path.join(folder, name), "w") as f:
        f.write("previous\n")
with open(os.path.join(folder, "held.lst"), "w") as held:
    fcntl.flock(held, fcntl.LOCK_EX)
    refused_untouched(folder, ["i=deck.inp", "l=held.lst", "--json=held.json", "--report=held.html"],
                      "is being written by another run", "a held listing")

# The command line.
folder = fresh_folder()
r = run(folder, "deck.inp")
check(r.returncode == 0 and os.path.exists(os.path.join(folder, "ortolp")), f"a bare deck name: {r.stderr!r}")
check("task population estimate null" in open(os.path.join(folder, "ortolp")).read(), "the bare deck was not run")
folder = fresh_folder()
for args in (["-h"], ["--help"]):
    r = run(folder, *args)
    check(r.returncode == 0 and r.stdout.startswith("Usage: ortolan"), f"{args}: {r.stdout[:40]!r}")
r = run(folder, "-V")
check(r.returncode == 0 and r.stdout.startswith("ortolan "), f"-V: {r.stdout!r}")
for args, reason in [(["--jsn=x"], "\"--jsn=x\" is not an option of ortolan; the options are --json=FILE"),
                     (["--list=x"], "\"--list=x\" is not an option"),
                     (["--json", "x.json"], "\"--json\": the file goes after an equals sign"),
                     (["--json="], "\"--json=\": no file is named after the equals sign"),
                     (["--report"], "\"--report\": the file goes after an equals sign"),
                     (["-x", "i=deck.inp"], "\"-x\" is not an option"),
                     (["deck.inp", "other.inp"], "\"other.inp\": the deck is already named by \"deck.inp\""),
                     (["deck.inp", "i=deck.inp"], "\"deck.inp\": the deck is named by i= already")]:
    refused_untouched(folder, args, reason, " ".join(args))

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
