#!/usr/bin/env python3
"""A simulation study in shards, through the program, as the README and
ortolan(1) tell it:

- the GNU parallel recipe (local cores, and the sshlogin form on the local
  machine) and the Slurm job-array script (run here for each task of the
  array as Slurm would, with its variables set) give shard files whose
  merge, in any order, writes the listing, the results document, the report
  and the replicates table of a run of the whole deck on one machine, byte
  for byte;
- the replicates table holds what the result tables summarise (counts,
  failures, coverage and mean estimates, worked out here from its rows);
- a shard run writes its shard file and nothing else, and one stopped by
  SIGTERM writes none and leaves the previous one;
- a merge that cannot be made (a share missing or given twice, a shard of
  another deck, of another seed, of another split, a damaged file, no shard
  file at all, an output that is a shard file) is refused with the reason,
  status 1, and nothing written.

    check_shards.py ORTOLAN SOURCE_DIR
"""

import csv
import io
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

engine = os.path.abspath(sys.argv[1])
source = os.path.abspath(sys.argv[2])
study = open(os.path.join(source, "examples", "study.inp")).read()
slurm = os.path.join(source, "examples", "shards.slurm")
env = {**os.environ, "SOURCE_DATE_EPOCH": "1041897600",
       "PATH": os.path.dirname(engine) + os.pathsep + os.environ.get("PATH", "")}
OUTPUTS = ["study.lst", "study.json", "study.html", "study.csv"]
MERGE_OUTPUTS = ["l=study.lst", "--json=study.json", "--report=study.html", "--replicates=study.csv"]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(folder, *args, shell=None):
    if shell is not None:
        return subprocess.run(["bash", "-c", shell], cwd=folder, capture_output=True, text=True, env=env, timeout=600)
    return subprocess.run([engine, *args], cwd=folder, capture_output=True, text=True, env=env, timeout=600)


def folder_with_deck(deck=study):
    folder = tempfile.mkdtemp(dir=work)
    with open(os.path.join(folder, "study.inp"), "w") as f:
        f.write(deck)
    return folder


def contents(folder):
    found = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            found[os.path.relpath(path, folder)] = open(path, "rb").read()
    return found


def read(folder, name):
    return open(os.path.join(folder, name), "rb").read()


def shards(deck, count, folder=None):
    """Shard runs 1..count of the deck, with the GNU parallel recipe; their files."""
    folder = folder or folder_with_deck(deck)
    r = run(folder, shell=f"parallel ortolan study.inp jobs=1 --shard={{}}/{count} --shard-file=study.{{}}.shard "
                          f"::: $(seq {count})")
    check(r.returncode == 0, f"parallel, {count} shares: status {r.returncode}, {r.stderr!r}")
    return folder, [os.path.join(folder, f"study.{k}.shard") for k in range(1, count + 1)]


with tempfile.TemporaryDirectory() as work:
    whole = folder_with_deck()
    r = run(whole, "study.inp", "jobs=1", *MERGE_OUTPUTS)
    check(r.returncode == 0, f"the whole run: status {r.returncode}, {r.stderr!r}")
    expected = {name: read(whole, name) for name in OUTPUTS}

    def merged_as_whole(folder, what):
        for name in OUTPUTS:
            same = os.path.exists(os.path.join(folder, name)) and read(folder, name) == expected[name]
            check(same, f"{what}: {name} is not the whole run's")

    # GNU parallel on this machine's cores, then the merge of the listed files.
    folder, files = shards(study, 8)
    check(sorted(os.listdir(folder)) == sorted(["study.inp"] + [os.path.basename(f) for f in files]),
          f"the shard runs wrote more than their shard files: {sorted(os.listdir(folder))}")
    r = run(folder, shell="ls study.*.shard > study.shards && ortolan study.inp --merge=@study.shards "
                          + " ".join(MERGE_OUTPUTS))
    check(r.returncode == 0 and r.stdout == "Ortolan normal end.\n", f"merge of 8: {r.returncode}, {r.stderr!r}")
    merged_as_whole(folder, "parallel, 8 shares")

    # The sshlogin form, on the local machine (":"), and a merge of the files
    # named in a shuffled order.
    folder = folder_with_deck()
    r = run(folder, shell="parallel --sshlogin : --workdir . ortolan study.inp jobs=1 --shard={}/5 "
                          "--shard-file=study.{}.shard ::: $(seq 5)")
    check(r.returncode == 0, f"parallel --sshlogin: status {r.returncode}, {r.stderr!r}")
    names = [f"study.{k}.shard" for k in range(1, 6)]
    random.Random(7).shuffle(names)
    r = run(folder, "study.inp", "--merge=" + ",".join(names), *MERGE_OUTPUTS)
    check(r.returncode == 0, f"merge of 5 shuffled: {r.returncode}, {r.stderr!r}")
    merged_as_whole(folder, "parallel --sshlogin, 5 shares in the order " + ",".join(names))

    # The Slurm script, as each task of "sbatch --array=1-3" runs it, and the
    # merge of its README line.
    folder = folder_with_deck()
    for k in range(1, 4):
        task_env = {**env, "SLURM_ARRAY_TASK_ID": str(k), "SLURM_ARRAY_TASK_COUNT": "3", "SLURM_CPUS_PER_TASK": "2"}
        r = subprocess.run(["bash", slurm, "study.inp"], cwd=folder, capture_output=True, text=True, env=task_env)
        check(r.returncode == 0, f"shards.slurm, task {k}: status {r.returncode}, {r.stderr!r}")
    r = run(folder, shell="ls shards/study.*.shard > study.shards && ortolan study.inp --merge=@study.shards "
                          + " ".join(MERGE_OUTPUTS))
    check(r.returncode == 0, f"merge of the Slurm shards: {r.returncode}, {r.stderr!r}")
    merged_as_whole(folder, "Slurm job array, 3 shares")

    # The replicates table against the result tables of the document.
    document = json.loads(expected["study.json"])
    rows = list(csv.DictReader(io.StringIO(expected["study.csv"].decode())))
    simulations = [(k + 1, t) for k, t in enumerate(document["tasks"]) if t["task"] == "simulate"]
    check(len(rows) == sum(t["structure"]["replications"] for _, t in simulations), f"{len(rows)} rows")
    for number, task in simulations:
        mine = [row for row in rows if int(row["task"]) == number]
        check([int(row["replicate"]) for row in mine] == list(range(1, len(mine) + 1)), f"task {number}: order")
        population = task["structure"]["population"]
        for table in task["point_estimates"]:
            model = [row for row in mine if row["model"] == table["model"]]
            estimated = [float(row["n_hat"]) for row in model if row["n_hat"] != ""]
            check(len(model) == table["selected"], f"task {number}, {table['model']}: {len(model)} rows, "
                                                    f"{table['selected']} selected")
            if table["model"] != "M(tbh)":
                check(len(model) - len(estimated) == table["failures"], f"task {number}, {table['model']}: failures")
                mean = sum(estimated) / len(estimated) if estimated else 0.0
                check(abs(mean - table["mean"]) <= 1e-4 * max(1.0, abs(mean)),
                      f"task {number}, {table['model']}: mean {mean} of the rows, {table['mean']} in the table")
        for table in task["interval_lengths"]:
            model = [row for row in mine if row["model"] == table["model"] and row["covered"] != ""]
            check(sum(row["covered"] == "TRUE" for row in model) == table["covered"],
                  f"task {number}, {table['model']}: coverage")
            for row in model:
                inside = float(row["lower"]) - population < 1e-6 and population - float(row["upper"]) < 1e-6
                check((row["covered"] == "TRUE") == inside, f"task {number}, replicate {row['replicate']}: covered")
        appropriate = task["structure"]["estimator"] is None or "appropriate" in str(task["structure"]["estimator"]).lower()
        probabilities = [row["p_closure"] for row in mine]
        check(all(p != "" for p in probabilities) == appropriate and (appropriate or all(p == "" for p in probabilities)),
              f"task {number}: test probabilities {probabilities[:3]} with estimator {task['structure']['estimator']}")

    # A shard run stopped by SIGTERM writes no shard file and leaves the
    # previous one as it was.
    folder = folder_with_deck("task simulate population=300 occasions=7 replications=2000000 seed=4711\n"
                              "heterogeneity= 150 0.2 150 0.4\n")
    with open(os.path.join(folder, "s.shard"), "w") as f:
        f.write("previous\n")
    process = subprocess.Popen([engine, "study.inp", "jobs=1", "--shard=1/2", "--shard-file=s.shard"], cwd=folder,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env)
    time.sleep(1.0)
    process.send_signal(signal.SIGTERM)
    _, stderr = process.communicate(timeout=60)
    check(process.returncode == 128 + signal.SIGTERM, f"SIGTERM: status {process.returncode}, {stderr!r}")
    check(sorted(os.listdir(folder)) == ["s.shard", "study.inp"] and read(folder, "s.shard") == b"previous\n",
          f"a stopped shard run changed its folder: {sorted(os.listdir(folder))}")

    # Merges that cannot be made.
    small = "task simulate population=40 occasions=5 replications=9 seed=77\nheterogeneity= 40 0.3\n"
    base, files = shards(small, 3)
    _, reseeded = shards(small.replace("seed=77", "seed=78"), 3)
    _, edited = shards(small.replace("population=40", "population=41"), 3)
    _, split = shards(small, 2)
    damaged = os.path.join(base, "damaged.shard")
    data = bytearray(read(base, "study.2.shard"))
    data[len(data) // 2] ^= 0x20
    open(damaged, "wb").write(bytes(data))
    open(os.path.join(base, "study.lst"), "w").write("previous listing\n")
    s1, s2, s3 = files
    for args, reason in [
            ([f"--merge={s1},{s3}"], "share 2 of 3 is missing: 2 shard files were given, and the merge needs all 3"),
            ([f"--merge={s1},{s2},{s3},{s2}"], f"the shard files '{s2}' and '{s2}' are both share 2 of 3"),
            ([f"--merge={s1},{reseeded[1]},{s3}"],
             f"the shard files '{s1}' and '{reseeded[1]}' ran task 1 of the deck, a simulation, with other seeds "
             "(seed=77 and seed=78): they are shards of different studies"),
            ([f"--merge={edited[0]},{edited[1]},{edited[2]}"],
             f"the shard file '{edited[0]}' is a shard of another deck than 'study.inp'"),
            ([f"--merge={s1},{split[1]},{s3}"], f"the shard file '{split[1]}' is share 2 of 2 and '{s1}' share 1 of 3"),
            ([f"--merge={s1},{damaged},{s3}"],
             f"the shard file '{damaged}' is damaged: its checksum does not match its contents"),
            (["--merge=study.inp"], "'study.inp' is not a shard file of ortolan"),
            (["--merge=@no.list"], "the list of shard files 'no.list' could not be opened: No such file or directory"),
            ([f"--merge={s1},{s2},{s3}", "--replicates=study.2.shard"],
             "the replicates table 'study.2.shard' is the shard file"),
            ([f"--merge={s1},{s2},{s3}", "l=study.3.shard"], "the listing file 'study.3.shard' is the shard file"),
    ]:
        before = contents(base)
        r = run(base, "study.inp", "l=study.lst", "--json=m.json", "--report=m.html", "--replicates=m.csv", *args)
        what = " ".join(args)
        check(r.returncode == 1, f"{what}: status {r.returncode}, {r.stderr!r}")
        check(reason in r.stderr and r.stderr.endswith("Ortolan abort.\n"), f"{what}: {reason!r} not in {r.stderr!r}")
        after = contents(base)
        changed = sorted(name for name in set(before) | set(after) if before.get(name) != after.get(name))
        check(not changed, f"{what}: files changed: {changed}")
    # A shard file that would be the deck.
    before = contents(base)
    r = run(base, "study.inp", "--shard=1/2", "--shard-file=./study.inp")
    check(r.returncode == 1 and "the shard file './study.inp' is the deck" in r.stderr,
          f"a shard file that is the deck: status {r.returncode}, {r.stderr!r}")
    check(contents(base) == before, "a shard file that is the deck: files changed")
    # The same files in any order make the merge.
    r = run(base, "study.inp", f"--merge={s3},{s1},{s2}", "l=m.lst")
    check(r.returncode == 0, f"the sound merge: {r.returncode}, {r.stderr!r}")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
