"""The engine's full-likelihood fits (models_fits mixtures DIR) against a
direct numerical maximisation written here, separately from the engine:
the likelihood of the capture histories with N in it (Darroch 1958;
two-class mixtures after Pledger 2000), maximised with SciPy's BFGS from
many random starting points, the best ends polished by a second BFGS run.

For every model: the engine's ln L must be at least as high as the best
SciPy found (within 1e-6). Where SciPy's maximum is unique (every start
that comes within 0.01 of the best ln L has N within 1e-3 of the best N,
relative) and the engine reports N-hat, the engine's N-hat must be SciPy's
within 1e-4 relative.

Where the engine gives an end of its profile-likelihood interval (above
M(t+1)), the profile there, maximised here over the other parameters with N
held at that end from several starts, must be 1.92 below the engine's
ln L, within 1e-4: higher, and the engine's profile missed a maximum.

Exit status 0 when everything agrees, 1 otherwise, 77 (skipped) when NumPy
or SciPy is not installed.
"""

import csv
import math
import os
import sys

try:
    import numpy as np
    from scipy.optimize import minimize
    from scipy.special import expit, logsumexp, log_expit
except ImportError:
    print("NumPy or SciPy is not installed (Debian python3-scipy): the comparison is skipped.")
    sys.exit(77)

STARTS = 12   # random starting points per model
POLISHED = 3  # the best ends polished further


def read_data(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    t = sum(1 for k in rows[0] if k.startswith("y"))
    return np.array([[int(r["y%d" % (j + 1)]) for j in range(t)] for r in rows], dtype=float)


def structure(model):
    classes = 2 if model.endswith("h2") else 1
    return classes, "t" in model[1:], "b" in model[1:]


def make_loglik(X, model):
    n, t = X.shape
    classes, time, beh = structure(model)
    # caught before occasion j
    before = np.zeros_like(X)
    before[:, 1:] = np.cumsum(X, axis=1)[:, :-1] > 0
    K = 1 + classes + (t - 1 if time else 0) + (1 if beh else 0) + (1 if classes == 2 else 0)
    counts = np.arange(1, n + 1)

    def unpack(x):
        i = 0
        lnf0 = x[i]; i += 1
        alpha = x[i:i + classes]; i += classes
        tau = np.zeros(t)
        if time:
            tau[1:] = x[i:i + t - 1]; i += t - 1
        b = 0.0
        if beh:
            b = x[i]; i += 1
        lnpi = np.zeros(1)
        if classes == 2:
            lnpi = np.array([log_expit(x[i]), log_expit(-x[i])])
        return lnf0, alpha, tau, b, lnpi

    def loglik(x):
        lnf0, alpha, tau, b, lnpi = unpack(x)
        f0 = math.exp(lnf0)
        per_class = []
        never = []
        for k in range(classes):
            eta = alpha[k] + tau[None, :] + b * before
            per_class.append(lnpi[k] + np.sum(X * log_expit(eta) + (1 - X) * log_expit(-eta), axis=1))
            never.append(lnpi[k] + np.sum(log_expit(-(alpha[k] + tau))))
        lnP = logsumexp(np.array(per_class), axis=0)
        lnP0 = logsumexp(np.array(never))
        return np.sum(np.log(f0 + counts)) + np.sum(lnP) + f0 * lnP0

    return K, loglik


def maximise(K, loglik, n, rng):
    ends = []
    def neg(x):
        v = loglik(x)
        return -v if np.isfinite(v) else 1e300
    for _ in range(STARTS):
        x0 = np.concatenate(([rng.uniform(math.log(0.05 * n), math.log(3 * n))],
                             rng.uniform(-3, 2, K - 1)))
        r = minimize(neg, x0, method="BFGS", options={"gtol": 1e-6, "maxiter": 5000})
        ends.append(r)
    ends.sort(key=lambda r: r.fun)
    polished = [minimize(neg, r.x, method="BFGS", options={"gtol": 1e-10, "maxiter": 5000}) for r in ends[:POLISHED]]
    kept = [(-r.fun, n + math.exp(r.x[0])) for r in polished + ends[POLISHED:]
            if np.isfinite(r.fun) and r.x[0] < math.log(1e5 * n)]
    return sorted(kept, reverse=True)


def profile_at(K, loglik, n, lnf0, rng, starts=6):
    """max of ln L over the parameters other than ln f0, held at lnf0."""
    best = -math.inf
    def neg(y):
        v = loglik(np.concatenate(([lnf0], y)))
        return -v if np.isfinite(v) else 1e300
    for _ in range(starts):
        r = minimize(neg, rng.uniform(-3, 2, K - 1), method="BFGS", options={"gtol": 1e-8, "maxiter": 5000})
        r = minimize(neg, r.x, method="BFGS", options={"gtol": 1e-10, "maxiter": 5000})
        best = max(best, -r.fun)
    return best


def main():
    folder = sys.argv[1]
    with open(os.path.join(folder, "fits.csv"), newline="") as f:
        fits = list(csv.DictReader(f))
    rng = np.random.default_rng(20270104)
    failures = 0
    for fit in fits:
        X = read_data(os.path.join(folder, "data_%s.csv" % fit["set"]))
        n = X.shape[0]
        K, loglik = make_loglik(X, fit["model"])
        ends = maximise(K, loglik, n, rng)
        engine_lnl = float(fit["loglik"])
        line = "set %s %-5s K %2s (%s): engine ln L %.8f" % (fit["set"], fit["model"], fit["K"], fit["state"], engine_lnl)
        if int(fit["K"]) != K:
            print(line, "- K differs from", K)
            failures += 1
            continue
        if not ends:
            print(line, "- SciPy found no maximum below N = 1e5 M")
            if fit["state"] == "fitted":
                failures += 1
            continue
        best_lnl, best_n = ends[0]
        ok = engine_lnl >= best_lnl - 1e-6
        line += ", SciPy %.8f" % best_lnl
        near = [e for e in ends if e[0] >= best_lnl - 0.01]
        unique = all(abs(e[1] - best_n) <= 1e-3 * best_n for e in near)
        if unique and fit["state"] == "fitted":
            nhat = float(fit["nhat"])
            same = abs(nhat - best_n) <= 1e-4 * best_n
            ok = ok and same
            line += "; N-hat engine %.6f SciPy %.6f" % (nhat, best_n)
        elif not unique:
            line += "; maximum not unique (%d starts near it)" % len(near)
        if fit["state"] == "fitted":
            for end in ("profile_lower", "profile_upper"):
                if not fit[end] or float(fit[end]) - n < 1e-3:
                    continue
                value = profile_at(K, loglik, n, math.log(float(fit[end]) - n), rng)
                agrees = abs(value - (engine_lnl - 1.92)) <= 1e-4
                line += "; %s %.4f: ln L - 1.92 %s" % (end, float(fit[end]), "ok" if agrees else "DIFFERS (%.6f)" % (value - engine_lnl))
                ok = ok and agrees
        print(line, "ok" if ok else "DIFFERS")
        failures += 0 if ok else 1
    if failures:
        print("%d comparisons differ" % failures)
        return 1
    print("every comparison agrees")
    return 0


if __name__ == "__main__":
    sys.exit(main())
