#!/usr/bin/env python3
"""Writes synthetic_run.json: a results document shaped like the engine's,
for the report's tests while they do not run the engine itself.

The capture histories are drawn with a fixed seed; the summary statistics,
the M(o) and M(t) estimates, their profile curves and profile intervals are
worked out here independently of the engine, from the support functions of
the Monograph's models M(o) and M(t) (the negative log-likelihood in N with
the capture probabilities at their maximum-likelihood values):
    M(o): -[lnG(N+1) - lnG(N-M+1) + n. ln p + (tN - n.) ln(1-p)], p = n./(tN)
    M(t): -[lnG(N+1) - lnG(N-M+1) - tN ln N + sum_j (n_j ln n_j + (N-n_j) ln(N-n_j))]
Run it again to regenerate the fixture; the output is deterministic.
"""
import json
import math
import os
import random

T, TRUE_N, P = 5, 60, 0.3


def histories(rng):
    caught = []
    for _ in range(TRUE_N):
        h = [rng.random() < P for _ in range(T)]
        if any(h):
            caught.append(h)
    return caught


def statistics(caught):
    n = [sum(h[j] for h in caught) for j in range(T)]
    marked, M = set(), [0]
    for j in range(T):
        marked |= {i for i, h in enumerate(caught) if h[j]}
        M.append(len(marked))
    u = [M[j + 1] - M[j] for j in range(T)]
    f = [sum(1 for h in caught if sum(h) == k) for k in range(1, T + 1)]
    return {"n": n, "M": M, "u": u, "f": f}


def support_null(stats):
    dot, M = sum(stats["n"]), stats["M"][-1]

    def F(N):
        p = dot / (T * N)
        return -(math.lgamma(N + 1) - math.lgamma(N - M + 1) + dot * math.log(p) + (T * N - dot) * math.log(1 - p))
    return F


def support_darroch(stats):
    M = stats["M"][-1]

    def F(N):
        s = sum(nj * math.log(nj) + ((N - nj) * math.log(N - nj) if N > nj else 0.0) for nj in stats["n"])
        return -(math.lgamma(N + 1) - math.lgamma(N - M + 1) - T * N * math.log(N) + s)
    return F


def minimise(F, a, b):
    g = (math.sqrt(5) - 1) / 2
    for _ in range(200):
        c, d = b - g * (b - a), a + g * (b - a)
        if F(c) < F(d):
            b = d
        else:
            a = c
    return (a + b) / 2


def root(F, target, a, b):
    """The N in [a, b] where F crosses target (F - target changes sign)."""
    fa = F(a) - target
    if fa * (F(b) - target) > 0:
        return None
    for _ in range(200):
        m = (a + b) / 2
        if (F(m) - target) * fa > 0:
            a, fa = m, F(m) - target
        else:
            b = m
    return (a + b) / 2


def likelihood_estimate(code, model, F, stats):
    M = stats["M"][-1]
    nc = minimise(F, M + 1e-9, 20 * M)
    n_hat = math.floor(nc + 0.5)
    low = root(F, F(nc) + 1.92, M + 1e-9, nc)
    high = root(F, F(nc) + 1.92, nc, 20 * n_hat)
    lower = int(low) if low is not None else M
    upper = int(high) if high is not None else None
    h = 1e-3  # observed information by a central difference
    se = 1 / math.sqrt((F(nc + h) - 2 * F(nc) + F(nc - h)) / h ** 2)
    f0 = n_hat - M
    c = math.exp(1.96 * math.sqrt(math.log(1 + se * se / (f0 * f0))))
    first = max(M, lower - 6)
    last = (upper if upper is not None else n_hat * 2) + 10
    curve_n = list(range(first, last + 1))
    return {
        "code": code, "model": model, "n_hat": n_hat, "se": round(se, 6),
        "lognormal_interval": [int(M + f0 / c), int(M + f0 * c)],
        "profile_interval": [lower, upper],
        "profile_curve": {"n": curve_n, "support": [round(F(N) - F(nc), 6) for N in curve_n]},
    }


def main():
    rng = random.Random(20240605)
    caught = histories(rng)
    stats = statistics(caught)
    animals = stats["M"][-1]
    null = likelihood_estimate("null", "M(o)", support_null(stats), stats)
    darr = likelihood_estimate("darr", "M(t)", support_darroch(stats), stats)
    jack = {"code": "jack", "model": "M(h)", "n_hat": null["n_hat"] + 9, "se": 7.25,
            "lognormal_interval": [null["n_hat"] - 1, null["n_hat"] + 30], "profile_interval": None, "order": 2}
    mtb = {"code": "mtb-", "model": "M(tb)", "n_hat": None, "se": None,
           "lognormal_interval": None, "profile_interval": None}

    stations = [[(r * 5 + c * 3) % 7 + (2 if 2 <= r <= 3 and 2 <= c <= 5 else 0) for c in range(8)] for r in range(6)]
    replicate_rng = random.Random(7)
    replicates = [max(30, round(replicate_rng.gauss(62, 6))) for _ in range(200)]
    replicates[17] = None  # a replicate without an estimate

    message = {"number": 12, "severity": "warning", "text": "Occasion list <1-9> cut to the 5 occasions read & kept."}
    document = {
        "program": {"name": "ortolan", "version": "0.1.0"},
        "deck": "tests/<synthetic> & \"run\".inp", "listing": "synthetic.lst",
        "completed": True, "reason": None,
        "tasks": [
            {"task": "read captures", "card": "task read captures occasions=5 x matrix title='<b>Grid & \"A\"</b>'",
             "messages": [message], "occasions": T, "animals": animals, "statistics": stats},
            {"task": "model selection", "card": "task model selection", "messages": [], "statistics": stats,
             "tests": [
                 {"test": "1", "chi_square": 0.864, "df": 2, "probability": 0.6492, "performed": True},
                 {"test": "2", "chi_square": None, "df": None, "probability": 0.5, "performed": False},
                 {"test": "3", "chi_square": 3.1, "df": 4, "probability": 0.5412, "performed": True},
                 {"test": "4", "chi_square": 2.2, "df": 4, "probability": 0.699, "performed": True},
                 {"test": "5", "chi_square": 1.7, "df": 3, "probability": 0.637, "performed": True},
                 {"test": "6", "chi_square": None, "df": 0, "probability": 0.5, "performed": False},
                 {"test": "7", "chi_square": 4.05, "df": 6, "probability": 0.67, "performed": True}],
             "criteria": {"M(o)": 1.0, "M(h)": 0.83, "M(b)": 0.43, "M(bh)": 0.79, "M(t)": 0.0, "M(th)": 0.44,
                          "M(tb)": 0.41, "M(tbh)": 0.89},
             "selected_model": "M(o)"},
            {"task": "closure test", "card": "task closure test", "messages": [], "z": 1.23, "probability": 0.89,
             "frequencies": [{"captures": 2, "z": 0.8, "probability": 0.788}, {"captures": 3, "z": 1.1, "probability": 0.864}]},
            {"task": "population estimate", "card": "task population estimate null jack darr mtb-",
             "messages": [{"number": 3, "severity": "error", "text": "M(tb) found no estimate: the fit did not converge."}],
             "estimates": [null, jack, darr, mtb]},
            {"task": "uniform density test", "card": "task uniform density test", "messages": [],
             "stations": stations,
             "rows": {"chi_square": 4.2, "df": 5, "probability": 0.52},
             "columns": {"chi_square": 6.1, "df": 7, "probability": 0.53},
             "rings": {"chi_square": 2.5, "df": 2, "probability": 0.29}},
            {"task": "density estimate", "card": "task density estimate null interval=10", "messages": [],
             "grids": [{"n_hat": 31, "se": 3.2, "area": 2500, "density": 124},
                       {"n_hat": 52, "se": 4.1, "area": 4900, "density": 106.1},
                       {"n_hat": 80, "se": 5.0, "area": 8100, "density": 98.8}],
             "density": 84.2, "density_se": 6.3, "strip_width": 6.5, "strip_width_se": 1.9, "correlation": -0.71},
            {"task": "simulate", "card": "task simulate null replications=200", "messages": [],
             "population_size": 60, "replicates": {"n_hat": replicates, "model": ["M(o)"] * len(replicates)},
             "test_sizes": [{"test": "closure", "0.01": 0.0, "0.05": 0.04, "0.10": 0.09}]},
            {"task": "population estimate", "card": "task population estimate", "messages": [
                {"number": 8, "severity": "error", "text": "No estimator was selected."}]},
        ],
    }
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "synthetic_run.json")
    with open(out, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
