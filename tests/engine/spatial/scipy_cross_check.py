#!/usr/bin/env python3
"""Cross-check of the engine's spatial likelihoods by a separate computation.

For each detector (multi-catch, proximity) and detection function
(half-normal, hazard rate, negative exponential) this script works out the
likelihood of the captdata example by its own code: the probability of each
animal's capture history given an activity centre at each mask point, built
occasion by occasion and trap by trap from the detection probabilities, then
summed over the mask (midpoint rule: each point stands for its cell). It
compares the log-likelihood with the engine's at the same parameters, then
maximises it with SciPy from its own starting point and compares the
estimates with the engine's fit, and checks the engine's profile interval
for D against its own profile.

Usage: scipy_cross_check.py SPATIAL_PROBE DATA_DIR. Exit 77 without SciPy.
"""

import csv
import json
import math
import os
import subprocess
import sys
import tempfile

try:
    import numpy as np
    from scipy import optimize
except ImportError:
    print("SKIPPED: the SciPy cross-check needs python3-numpy and python3-scipy")
    sys.exit(77)

PROBE, DATA = sys.argv[1], sys.argv[2]
FAILURES = []


def check(what, value, reference, tolerance):
    error = abs(value - reference) / max(abs(reference), 1e-300)
    status = "ok" if error <= tolerance else "FAILED"
    print(f"{status:6} {what}: engine {value!r} scipy {reference!r} (relative {error:.2e}, allowed {tolerance:g})")
    if error > tolerance:
        FAILURES.append(what)


def read_csv(path):
    with open(path, newline="", encoding="utf-8-sig") as f:
        return list(csv.DictReader(f))


traps = read_csv(os.path.join(DATA, "traps.csv"))
trap_ids = [t["trap"] for t in traps]
trap_xy = np.array([[float(t["x"]), float(t["y"])] for t in traps])
captures = read_csv(os.path.join(DATA, "captures.csv"))
animals = sorted({c["ID"] for c in captures}, key=lambda a: [c["ID"] for c in captures].index(a))
S = max(int(c["Occasion"]) for c in captures)
# history[i][s] = trap index caught in on occasion s + 1, or None.
history = {a: [None] * S for a in animals}
for c in captures:
    history[c["ID"]][int(c["Occasion"]) - 1] = trap_ids.index(c["TrapID"])

# A coarser mask by the default rule (buffer 100 m, nx 32), written for the
# engine, so that SciPy's many evaluations stay quick.
BUFFER, NX = 100.0, 32
lo = trap_xy.min(axis=0)
span = (trap_xy.max(axis=0) - lo).max()
spacing = (span + 2 * BUFFER) / NX
points = []
for j in range(NX):
    for i in range(NX):
        p = (lo[0] - BUFFER + (i + 0.5) * spacing, lo[1] - BUFFER + (j + 0.5) * spacing)
        if np.min(np.hypot(trap_xy[:, 0] - p[0], trap_xy[:, 1] - p[1])) <= BUFFER:
            points.append(p)
mask = np.array(points)
cell = spacing * spacing / 10000.0
workdir = tempfile.mkdtemp()
mask_file = os.path.join(workdir, "mask.csv")
with open(mask_file, "w") as f:
    f.write("x,y\n")
    for x, y in mask:
        f.write(f"{x!r},{y!r}\n")
distance = np.hypot(mask[:, None, 0] - trap_xy[None, :, 0], mask[:, None, 1] - trap_xy[None, :, 1])


def detection(function, g0, sigma, z):
    if function == "halfnormal":
        return g0 * np.exp(-distance**2 / (2 * sigma**2))
    if function == "exponential":
        return g0 * np.exp(-distance / sigma)
    with np.errstate(divide="ignore"):
        return g0 * (1 - np.exp(-(distance / sigma) ** (-z)))


def natural(function, link):
    g0 = 1 / (1 + math.exp(-link[0]))
    sigma = math.exp(link[1])
    z = math.exp(link[2]) if function == "hazard" else 1.0
    return g0, sigma, z


def history_integrals(detector, function, link):
    """a and, for each animal, the sum over the mask of Pr(history | x) times the cell."""
    g = detection(function, *natural(function, link))  # points x traps
    if detector == "multi":
        hazard = -np.log1p(-g)
        total = hazard.sum(axis=1)
        caught_any = 1 - np.exp(-total)
        p_dot = 1 - np.exp(-total) ** S
    else:
        p_dot = 1 - np.prod((1 - g) ** S, axis=1)
    I = []
    for a in animals:
        pr = np.ones(len(mask))
        for s in range(S):
            k = history[a][s]
            if detector == "multi":
                pr *= np.exp(-total) if k is None else caught_any * hazard[:, k] / total
            else:
                for trap in range(len(traps)):
                    pr *= g[:, trap] if trap == k else 1 - g[:, trap]
        I.append(cell * pr.sum())
    return cell * p_dot.sum(), np.array(I)


def log_history_factorials():
    counts = {}
    for a in animals:
        key = tuple(history[a])
        counts[key] = counts.get(key, 0) + 1
    return sum(math.lgamma(c + 1) for c in counts.values())


LOG_NW = log_history_factorials()
n = len(animals)


def full_loglik(detector, function, log_d, link):
    a, I = history_integrals(detector, function, link)
    D = math.exp(log_d)
    return n * log_d - D * a + np.log(I).sum() - LOG_NW


def conditional_loglik(detector, function, link):
    a, I = history_integrals(detector, function, link)
    return math.lgamma(n + 1) - LOG_NW + np.log(I / a).sum()


def probe(*args):
    out = subprocess.run([PROBE, *map(str, args)], capture_output=True, text=True, check=True)
    return json.loads(out.stdout)


files = [os.path.join(DATA, "traps.csv"), os.path.join(DATA, "captures.csv"), mask_file]
POINTS = {
    "halfnormal": [1.7, -1.0, math.log(28.0)],
    "exponential": [1.9, -0.4, math.log(14.0)],
    "hazard": [1.6, -1.2, math.log(25.0), math.log(3.0)],
}

# The log-likelihoods at given parameters, every model.
for detector in ("multi", "proximity"):
    for function, theta in POINTS.items():
        engine = probe("loglik", *files, detector, function, *theta)
        check(f"{detector} {function}: full log-likelihood", engine["full"],
              full_loglik(detector, function, theta[0], theta[1:]), 1e-10)
        check(f"{detector} {function}: conditional log-likelihood", engine["conditional"],
              conditional_loglik(detector, function, theta[1:]), 1e-10)


def scipy_fit(detector, function):
    """The maximum of the conditional likelihood, D = n / a, from SciPy's own start."""
    start = [0.0, math.log(20.0)] + ([math.log(2.0)] if function == "hazard" else [])
    best = optimize.minimize(lambda l: -conditional_loglik(detector, function, l), start, method="BFGS",
                             options={"gtol": 1e-7})
    a, _ = history_integrals(detector, function, best.x)
    return best.x, n / a


# Estimates against SciPy's maximisation, three models.
for detector, function in (("multi", "hazard"), ("proximity", "exponential"), ("proximity", "halfnormal")):
    engine = probe("fit", *files, detector, function, *(["profile"] if function == "halfnormal" else []))
    if not engine["converged"]:
        FAILURES.append(f"{detector} {function}: the engine's fit did not converge: {engine['reason']}")
        continue
    link, D = scipy_fit(detector, function)
    g0, sigma, z = natural(function, link)
    est = engine["estimates"]
    check(f"{detector} {function}: D", est["D"]["estimate"], D, 1e-5)
    check(f"{detector} {function}: g0", est["g0"]["estimate"], g0, 1e-5)
    check(f"{detector} {function}: sigma", est["sigma"]["estimate"], sigma, 1e-5)
    if function == "hazard":
        check(f"{detector} {function}: z", est["z"]["estimate"], z, 1e-5)
    check(f"{detector} {function}: log-likelihood", engine["log_likelihood"],
          full_loglik(detector, function, math.log(D), link), 1e-9)
    if engine["profile_interval"] is not None:
        top = full_loglik(detector, function, math.log(D), link)
        for end in ("lower", "upper"):
            bound = engine["profile_interval"][end]
            best = optimize.minimize(lambda l: -full_loglik(detector, function, math.log(bound), l), link,
                                     method="BFGS", options={"gtol": 1e-7})
            # The drop at the bound: 1.92, to the precision the bound is found.
            check(f"{detector} {function}: drop at the profile's {end} bound", top + best.fun, 1.92, 1e-5)

if FAILURES:
    print(f"{len(FAILURES)} checks failed: {', '.join(FAILURES)}")
    sys.exit(1)
print("all checks passed")
