#!/usr/bin/env python3
"""Writes synthetic_run.json: a results document in the engine's shape that
holds every kind of figure the report draws (profile curves, a density fit,
replicate estimates, a grid of stations, the figures of a spatial density
fit, the likelihood models), so that the report's tests do not depend on
which decks happen to exercise them.

The capture histories are drawn with a fixed seed; the summary statistics,
the M(o) and M(t) estimates, their profile curves and profile intervals are
worked out here independently of the engine, from the support functions of
the Monograph's models M(o) and M(t) (the negative log-likelihood in N with
the capture probabilities at their maximum-likelihood values):
    M(o): -[lnG(N+1) - lnG(N-M+1) + n. ln p + (tN - n.) ln(1-p)], p = n./(tN)
    M(t): -[lnG(N+1) - lnG(N-M+1) - tN ln N + sum_j (n_j ln n_j + (N-n_j) ln(N-n_j))]
The likelihood models M0 and Mt maximise the same likelihoods over
continuous N, and M0c is the conditional likelihood of Huggins (1989) in p
alone, maximised here too.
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
    return {"t": T, "occasion_list": list(range(1, T + 1)), "n": n, "M": M, "u": u, "f": f}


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


def likelihood_estimate(code, model, name, F, stats):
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
    # The curve as the estimators trace it: evenly spaced sizes over the
    # interval with a margin of a quarter of its width, and N-hat c itself.
    top = upper if upper is not None else 5 * nc
    margin = max(2.0, 0.25 * (top - lower))
    first, last = max(M, lower - margin), top + margin
    sizes = sorted({first + (last - first) * i / 120 for i in range(121)} | {nc})
    return {
        "code": code, "model": model, "estimator": name, "n_hat": float(n_hat), "se": round(se, 6),
        "lognormal_interval": [int(M + f0 / c), int(M + f0 * c)],
        "profile_interval": [lower, upper],
        "interval_handed_on": "profile",
        "profile_curve": [{"N": round(N, 4), "support": round(F(N) - F(nc), 6)} for N in sizes],
        "notes": [],
    }


def spatial_fields():
    """A spatial density fit on 3 x 3 traps 20 m apart: four animals'
    captures, a mask of 10 m cells 40 m around the traps with p.(x) of a
    half-normal hazard (g0 0.3, sigma 15 m, 5 occasions), the detection
    curve with a band of 20 percent either side, and a profile of D that is
    the parabola 0.5 ((log D - log D-hat) / 0.12)^2 in support, whose 1.92
    crossings are the bounds D-hat exp(-+1.96 x 0.12)."""
    g0, sigma, occasions, d_hat, s = 0.3, 15.0, 5, 8.0, 0.12
    traps = [{"id": "T%d" % (3 * j + i + 1), "x": 20.0 * i, "y": 20.0 * j} for j in range(3) for i in range(3)]
    animals = [{"id": "a1", "captures": [{"occasion": 1, "trap": "T1"}, {"occasion": 3, "trap": "T2"},
                                         {"occasion": 4, "trap": "T5"}]},
               {"id": "a2", "captures": [{"occasion": 2, "trap": "T9"}, {"occasion": 5, "trap": "T6"}]},
               {"id": "a3", "captures": [{"occasion": 2, "trap": "T7"}, {"occasion": 4, "trap": "T7"}]},
               {"id": "a4", "captures": [{"occasion": 5, "trap": "T3"}]}]
    cells = []
    for j in range(-4, 9):
        for i in range(-4, 9):
            x, y = 5.0 + 10.0 * i, 5.0 + 10.0 * j
            near = min(math.hypot(x - t["x"], y - t["y"]) for t in traps)
            if near > 40.0:
                continue
            hazard = sum(-math.log(1 - g0 * math.exp(-((x - t["x"]) ** 2 + (y - t["y"]) ** 2) / (2 * sigma ** 2)))
                         for t in traps)
            cells.append({"x": x, "y": y, "p": round(1 - math.exp(-occasions * hazard), 6)})
    curve = []
    for k in range(41):
        d = k
        g = g0 * math.exp(-d * d / (2 * sigma ** 2))
        curve.append({"distance": d, "g": round(g, 6), "lower": round(0.8 * g, 6), "upper": round(1.2 * g, 6)})
    lower, upper = d_hat * math.exp(-1.96 * s), d_hat * math.exp(1.96 * s)
    log_l = -120.5
    logs = sorted({math.log(d_hat) + s * (k - 12) / 4 for k in range(25)} |
                  {math.log(d_hat), math.log(lower), math.log(upper)})
    profile = [{"D": math.exp(v), "log_likelihood": log_l - 0.5 * ((v - math.log(d_hat)) / s) ** 2} for v in logs]

    def estimate(value, se, link):
        return {"estimate": value, "se": se, "lower": value * 0.8, "upper": value * 1.25, "link": link}
    return {
        "settings": {"traps": "<t>.csv", "captures": "c.csv", "mask": None, "buffer": 40.0, "nx": 13,
                     "detector": "multi", "detection": "halfnormal", "conditional": False, "profile": True,
                     "occasions": occasions},
        "data": {"animals": 4, "detections": 8, "traps": 9, "occasions": occasions},
        "estimates": {"D": estimate(d_hat, 0.96, "log"), "g0": estimate(g0, 0.05, "logit"),
                      "sigma": estimate(sigma, 2.1, "log"), "z": None},
        "log_likelihood": log_l, "parameters": 3, "aicc": None, "esa": 0.5,
        "profile_interval": {"lower": lower, "upper": upper}, "profile_curve": profile,
        "mask": {"points": len(cells), "spacing": 10.0, "area_ha": len(cells) * 0.01, "detection_probability": cells},
        "converged": True, "reason": None,
        "warnings": ["The mask's edge is too close <to the traps> & a buffer of 60 m would do."],
        "traps": traps, "animals": animals, "detection_curve": curve,
    }


def aicc(log_likelihood, k, n):
    return -2 * log_likelihood + 2 * k + 2 * k * (k + 1) / (n - k - 1)


def chao_interval(n_hat, animals, se):
    f0 = n_hat - animals
    c = math.exp(1.96 * math.sqrt(math.log(1 + se * se / (f0 * f0))))
    return [animals + f0 / c, animals + f0 * c]


def full_model(name, F, k, stats):
    """A full-likelihood model whose ln L profiled over its probabilities is
    minus the support F: N-hat at continuous N, the SE from the curvature of
    the profile, the profile interval where F is 1.92 above its minimum."""
    M = stats["M"][-1]
    nc = minimise(F, M + 1e-9, 20 * M)
    h = 1e-3
    se = 1 / math.sqrt((F(nc + h) - 2 * F(nc) + F(nc - h)) / h ** 2)
    low = root(F, F(nc) + 1.92, M + 1e-9, nc)
    high = root(F, F(nc) + 1.92, nc, 20 * nc)
    return {"model": name, "likelihood": "full", "parameters": k, "log_likelihood": -F(nc),
            "n_hat": nc, "se": se, "lognormal_interval": chao_interval(nc, M, se),
            "profile_interval": [low if low is not None else M, high], "converged": True, "note": None,
            "estimates": [{"name": "N", "estimate": nc, "se": se}]}


def conditional_m0(caught):
    """M0c of Huggins (1989): p maximising the likelihood of the histories
    given that each animal was caught, N-hat = M / p*, p* = 1 - (1 - p)^t,
    its variance M (1 - p*) / p*^2 plus the delta-method term of p."""
    M = len(caught)
    captures = [sum(h) for h in caught]

    def minus_log_likelihood(p):
        return -sum(x * math.log(p) + (T - x) * math.log(1 - p) - math.log(1 - (1 - p) ** T) for x in captures)
    p = minimise(minus_log_likelihood, 1e-6, 1 - 1e-6)
    h = 1e-5
    var_p = 1 / ((minus_log_likelihood(p + h) - 2 * minus_log_likelihood(p) + minus_log_likelihood(p - h)) / h ** 2)
    caught_once = 1 - (1 - p) ** T
    n_hat = M / caught_once
    slope = -M * T * (1 - p) ** (T - 1) / caught_once ** 2
    se = math.sqrt(M * (1 - caught_once) / caught_once ** 2 + slope * slope * var_p)
    return {"model": "M0c", "likelihood": "conditional", "parameters": 1,
            "log_likelihood": -minus_log_likelihood(p), "n_hat": n_hat, "se": se,
            "lognormal_interval": chao_interval(n_hat, M, se), "profile_interval": None, "converged": True,
            "note": None, "estimates": [{"name": "N", "estimate": n_hat, "se": se},
                                        {"name": "p", "estimate": p, "se": math.sqrt(var_p)}]}


def likelihood_models(caught, stats):
    """The likelihood-models entry: M0 and Mt of the full likelihood, a
    mixture that did not converge, M0c; ranked by AICc within each
    likelihood, N averaged over the ranked models (Buckland et al. 1997)."""
    M = stats["M"][-1]
    models = [full_model("M0", support_null(stats), 2, stats), full_model("Mt", support_darroch(stats), T + 1, stats),
              {"model": "Mh2", "likelihood": "full", "parameters": 4, "log_likelihood": None, "n_hat": None, "se": None,
               "lognormal_interval": None, "profile_interval": None, "converged": False,
               "note": "Did not converge: the line search failed.", "estimates": []},
              conditional_m0(caught)]
    averages = {}
    for kind in ("full", "conditional"):
        ranked = [m for m in models if m["likelihood"] == kind and m["log_likelihood"] is not None]
        for m in ranked:
            m["aicc"] = aicc(m["log_likelihood"], m["parameters"], M)
        best = min(m["aicc"] for m in ranked)
        total = sum(math.exp(-(m["aicc"] - best) / 2) for m in ranked)
        for m in ranked:
            m["delta_aicc"] = m["aicc"] - best
            m["weight"] = math.exp(-m["delta_aicc"] / 2) / total
        n_bar = sum(m["weight"] * m["n_hat"] for m in ranked)
        se = sum(m["weight"] * math.sqrt(m["se"] ** 2 + (m["n_hat"] - n_bar) ** 2) for m in ranked)
        averages[kind] = {"n_hat": n_bar, "se": se, "lognormal_interval": chao_interval(n_bar, M, se)}
    keys = ["model", "likelihood", "parameters", "log_likelihood", "aicc", "delta_aicc", "weight", "n_hat", "se",
            "lognormal_interval", "profile_interval", "converged", "note", "estimates"]
    return [{k: m.get(k) for k in keys} for m in models], averages


def main():
    rng = random.Random(20240605)
    caught = histories(rng)
    stats = statistics(caught)
    animals = stats["M"][-1]
    null = likelihood_estimate("null", "M(o)", "Null M(o)", support_null(stats), stats)
    darr = likelihood_estimate("darr", "M(t)", "Darroch M(t)", support_darroch(stats), stats)
    models, averages = likelihood_models(caught, stats)
    jack = {"code": "jack", "model": "M(h)", "estimator": "Jackknife M(h)", "n_hat": null["n_hat"] + 9, "se": 7.25,
            "lognormal_interval": [int(null["n_hat"]) - 1, int(null["n_hat"]) + 30], "profile_interval": None,
            "interval_handed_on": "lognormal", "profile_curve": [], "notes": [], "order": 2}
    mtb = {"code": "mtb-", "model": "M(tb)", "estimator": "Burnham M(tb)", "n_hat": None, "se": None, "lognormal_interval": None,
           "profile_interval": None, "interval_handed_on": "profile", "profile_curve": [],
           "notes": ["The fit did not converge."]}

    stations = [[(r * 5 + c * 3) % 7 + (2 if 2 <= r <= 3 and 2 <= c <= 5 else 0) for c in range(8)] for r in range(6)]

    def uniformity(observed):
        e = sum(observed) / len(observed)
        terms = [(o - e) ** 2 / e for o in observed]
        return {"observed": observed, "expected": [e] * len(observed), "chi_square_terms": terms,
                "chi_square": sum(terms), "df": len(observed) - 1, "probability": 0.5}

    # Square grids of 5, 7 and 9 traps a side, 10 units apart, whose naive
    # densities lie on D (1 + aW + bW^2) with D = 80, W = 6, plus a little noise.
    d, w, grids, ys, a_s, b_s, fitted = 80.0, 6.0, [], [], [], [], []
    for side, noise in ((5, 3.0), (7, -2.0), (9, 1.0)):
        area = (side * 10.0) ** 2
        a, b = 4 * side * 10.0 / area, math.pi / area
        f = d * (1 + a * w + b * w * w)
        y = f + noise
        n_hat = y * area / 10000
        grids.append({"card": "x=1-%d y=1-%d" % (side, side), "x": [1, side], "y": [1, side], "occasions": None,
                      "estimate": null, "n_hat": round(n_hat, 3), "se": round(0.08 * n_hat, 3), "used": True,
                      "area": area, "density": round(y, 4), "density_se": round(0.08 * y, 4)})
        ys.append(round(y, 4)); a_s.append(a); b_s.append(b); fitted.append(round(f, 4))
    # The engine's curve for square grids: 61 areas from 0.8 times the
    # smallest grid to 1.2 times the largest.
    areas = [math.pi / b for b in b_s]
    low, high = 0.8 * min(areas), 1.2 * max(areas)
    curve = []
    for k in range(61):
        area = low + (high - low) * k / 60
        curve.append({"area": round(area, 4),
                      "density": round(d * (1 + 4 * w / math.sqrt(area) + math.pi * w * w / area), 4)})
    fit = {"grids": 3, "trap_interval": 10.0, "conversion": 10000.0, "starting_density": 75.0,
           "starting_strip_width": 5.0, "y": ys, "a": a_s, "b": b_s, "grid_areas": [round(x, 4) for x in areas],
           "starting_covariance": [[(0.08 * ys[i]) ** 2 if j == i else 0.0 for j in range(i + 1)] for i in range(3)],
           "stopped": False, "evaluations": 41, "significant_digits": 5, "converged": True, "minimiser_status": 0,
           "fitted": fitted, "square_grid_curve": curve, "multiple_correlation": 0.98, "density": d, "density_se": 6.3, "strip_width": w,
           "strip_width_se": 1.9, "covariance": -8.5, "correlation": -0.71, "z": 3.16, "probability": 0.0008,
           "final_covariance": None, "surface": False}

    replicate_rng = random.Random(7)
    replicates = [max(30, round(replicate_rng.gauss(62, 6))) for _ in range(200)]
    replicates[17] = None  # a replicate without an estimate
    mean = sum(r for r in replicates if r is not None) / 199

    spatial = spatial_fields()

    # The title card of the deck, and a second one before the last two tasks.
    title, second_title = "Synthetic grid A: <five> nights & \"more\"", "Synthetic grid A, spatial and likelihood fits"

    def task(name, card, messages=(), **fields):
        entry = {"task": name, "card": card, "title": fields.pop("title", title), "messages": list(messages),
                 "messages_not_kept": 0, "finished": True}
        entry.update(fields)
        return entry

    warning = {"number": 12, "severity": "warning", "text": "Occasion list <1-9> cut to the 5 occasions read & kept."}
    tests = [("1", "M(o)", "M(h)", 0.864, 2, 0.6492), ("2", "M(o)", "M(b)", None, None, 0.5),
             ("3", "M(o)", "M(t)", 3.1, 4, 0.5412), ("4", "M(h)", "not M(h)", 2.2, 4, 0.699),
             ("5", "M(b)", "not M(b)", 1.7, 3, 0.637), ("6", "M(t)", "not M(t)", None, 0, 0.5),
             ("7", "M(h)", "M(bh)", 4.05, 6, 0.67)]
    document = {
        "program": {"name": "ortolan", "version": "0.1.0"},
        "deck": "tests/<synthetic> & \"run\".inp", "listing": "synthetic.lst",
        "completed": True, "reason": None,
        "messages": [{"number": 2, "severity": "error", "text": "Unidentified task specified."}],
        "messages_not_kept": 0,
        "tasks": [
            task("read captures", "task read captures occasions=5 x matrix title='<b>Grid & \"A\"</b>'", [warning],
                 occasions=T, animals=animals, max_x=1.0, max_y=1.0, layout="x matrix", format="(a3,5f2.0)",
                 source="in-line", label="Synthetic <grid>", distance_summary=False, statistics=stats),
            task("model selection", "task model selection", statistics=stats, stopped=False,
                 tests=[dict({"test": t, "null_model": n0, "alternative_model": n1, "performed": x is not None,
                              "chi_square": x, "df": df, "probability": p},
                             **({} if x is not None else {"reason": "expected values too small"}))
                        for t, n0, n1, x, df, p in tests],
                 frequency_table=[],
                 criteria={"M(o)": 1.0, "M(h)": 0.83, "M(b)": 0.43, "M(bh)": 0.79, "M(t)": 0.0, "M(th)": 0.44,
                           "M(tb)": 0.41, "M(tbh)": 0.89},
                 best_model="M(o)", second_model=None, selected_model="M(o)", suggested_estimator="null"),
            task("closure test", "task closure test", t=T, stopped=False, z=1.23, probability=0.89,
                 frequency_table=[{"captures": 2, "animals": 28, "span_sum": 40, "z": 0.8, "probability": 0.788},
                                  {"captures": 3, "animals": 10, "span_sum": 25, "z": 1.1, "probability": 0.864}]),
            task("population estimate", "task population estimate null jack darr mtb-",
                 [{"number": 3, "severity": "error", "text": "M(tb) found no estimate: the fit did not converge."}],
                 occasion_list=list(range(1, T + 1)), animals=animals, estimates=[null, jack, darr, mtb]),
            task("uniform density test", "task uniform density test", grid={"columns": 8, "rows": 6, "rings": 3},
                 station_counts=stations, rows_test=uniformity([sum(r) for r in stations]),
                 columns_test=uniformity([sum(r[c] for r in stations) for c in range(8)]),
                 rings_test=uniformity([40, 30, 20])),
            task("density estimate", "task density estimate null interval=10",
                 passes=[{"code": "null", "estimator": "Null M(o)", "grids": grids, "fit": fit}]),
            task("simulate", "task simulate population=60 occasions=5 replications=200 null",
                 structure={"population": 60, "occasions": T, "replications": 200, "estimator": "null", "seed": 4711,
                            "print": False, "profile_intervals": False},
                 label="Synthetic simulation",
                 point_estimates=[{"model": "M(o)", "estimator": "Null M(o)", "selected": 200, "percent_selected": 100.0, "failures": 1,
                                   "estimates": 199, "mean": round(mean, 4), "sd": 6.1, "lower": round(mean - 0.85, 4),
                                   "upper": round(mean + 0.85, 4)}],
                 point_total={"estimates": 199, "mean": round(mean, 4), "sd": 6.1, "lower": round(mean - 0.85, 4),
                              "upper": round(mean + 0.85, 4)},
                 interval_lengths=[{"model": "M(o)", "estimator": "Null M(o)", "covered": 188, "percent_covered": 94.47, "failures": 1,
                                    "intervals": 199, "mean": 24.2, "sd": 3.3, "lower": 23.7, "upper": 24.7}],
                 coverage_total={"covered": 188, "percent_covered": 94.47},
                 test_sizes=None,
                 replicates={"run": 200, "kept": 200, "model": ["M(o)"] * len(replicates), "n_hat": replicates}),
            task("population estimate", "task population estimate",
                 [{"number": 8, "severity": "error", "text": "No estimator was selected."}], finished=False),
            task("spatial density", "task spatial density profile traps='<t>.csv' captures='c.csv'", title=second_title,
                 **spatial),
            task("likelihood models", "task likelihood models m0 mt mh2 m0c", title=second_title,
                 occasion_list=list(range(1, T + 1)),
                 animals=animals, models=models, model_average=averages),
        ],
    }
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "synthetic_run.json")
    with open(out, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
