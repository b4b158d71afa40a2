#!/usr/bin/env python3
"""Runs two builds of the engine on the same decks and reports every deck
whose listing, or whose results document, differs between them: the check
that a change of structure leaves every listing as it was.

    scripts/compare-engines.py OLD_ORTOLAN NEW_ORTOLAN [--generated N] [--ignore-key KEY ...]

The decks: every .inp of tests/decks, tests/results/decks, examples and the
fuzz corpora (tests/fuzz/corpus/*), each run in a copy of its folder, and N
generated decks (default 200) of random tasks over a few data sets. Both
runs have SOURCE_DATE_EPOCH fixed and one simulation worker. Members of the
documents named by --ignore-key (fields a change adds on purpose) are left
out of the comparison of documents; listings are compared byte for byte.
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ["tests/decks", "tests/results/decks", "examples"] + [
    os.path.join("tests/fuzz/corpus", d) for d in sorted(os.listdir(os.path.join(ROOT, "tests/fuzz/corpus")))]

HISTORIES = ["11010", "01101", "10001", "00110", "10100", "11100", "00011", "01010", "11111", "10000"]
TASKS = ["task model selection", "task closure test", "task population estimate all",
         "task population estimate appr", "task population estimate null darr mtb- occasions=1-4",
         "task population estimate jack mh-c mt-c mth- mbh- remo zipp debug", "task uniform density test",
         "task simulate population=60 occasions=5 replications=20 seed=%d null",
         "task simulate population=80 occasions=6 replications=10 seed=%d",
         "task model selection debug occasions=1,3-5"]


def generated_deck(rng):
    lines = ["title='generated %d'" % rng.randrange(1000), "task read captures histories", "read input"]
    for history in rng.sample(HISTORIES, rng.randrange(3, len(HISTORIES) + 1)):
        lines.append("%s %d;" % (history, rng.randrange(1, 9)))
    for _ in range(rng.randrange(1, 6)):
        task = rng.choice(TASKS)
        lines.append(task % rng.randrange(1, 100000) if "%d" in task else task)
    return "\n".join(lines) + "\n"


def run(engine, folder, deck):
    env = {**os.environ, "SOURCE_DATE_EPOCH": "1041897600"}
    result = subprocess.run([engine, "i=" + deck, "l=out.lst", "--json=out.json", "jobs=1", "--quiet"], cwd=folder,
                            capture_output=True, env=env, timeout=600)
    listing = open(os.path.join(folder, "out.lst"), "rb").read() if os.path.exists(os.path.join(folder, "out.lst")) else b""
    try:
        document = json.load(open(os.path.join(folder, "out.json")))
    except (OSError, ValueError):
        document = None
    for name in ("out.lst", "out.json"):
        if os.path.exists(os.path.join(folder, name)):
            os.remove(os.path.join(folder, name))
    return result.returncode, listing, document


def without(value, keys):
    if isinstance(value, dict):
        return {k: without(v, keys) for k, v in value.items() if k not in keys}
    if isinstance(value, list):
        return [without(v, keys) for v in value]
    return value


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--generated", type=int, default=200)
    parser.add_argument("--ignore-key", action="append", default=[])
    args = parser.parse_args()
    ignored = set(args.ignore_key) | {"version"}

    cases = []  # (name, folder to copy, deck name, text or None)
    for folder in FOLDERS:
        path = os.path.join(ROOT, folder)
        for name in sorted(os.listdir(path)):
            if name.endswith(".inp") or folder.startswith("tests/fuzz"):
                cases.append((os.path.join(folder, name), path, name, None))
    rng = random.Random(20270104)
    for k in range(args.generated):
        cases.append(("generated %d" % k, None, "generated.inp", generated_deck(rng)))

    differences = 0
    with tempfile.TemporaryDirectory() as work:
        for name, folder, deck, text in cases:
            outcomes = []
            for engine in (args.old, args.new):
                place = os.path.join(work, "run")
                shutil.rmtree(place, ignore_errors=True)
                if folder is not None:
                    shutil.copytree(folder, place, ignore=shutil.ignore_patterns("*.lst", "*.json"))
                else:
                    os.mkdir(place)
                    with open(os.path.join(place, deck), "w") as f:
                        f.write(text)
                outcomes.append(run(os.path.abspath(engine), place, deck))
            (old_status, old_listing, old_document), (new_status, new_listing, new_document) = outcomes
            problems = []
            if old_status != new_status:
                problems.append("status %d, now %d" % (old_status, new_status))
            if old_listing != new_listing:
                problems.append("the listing differs")
            if without(old_document, ignored) != without(new_document, ignored):
                problems.append("the document differs")
            if problems:
                differences += 1
                print("%s: %s" % (name, "; ".join(problems)))
    print("%d decks compared, %d differ" % (len(cases), differences))
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
