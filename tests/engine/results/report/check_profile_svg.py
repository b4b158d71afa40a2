#!/usr/bin/env python3
"""Checks the geometry of the profile figures of a report against the
document they were drawn from: the curve's lowest point sits at the
estimate N-hat (within the whole number it was rounded to), the marked
bounds at the profile interval, and the curve
crosses the 1.92 line within the whole numbers the bounds were truncated
from. Positions are read back to values through the axes' own tick labels
(a least-squares line through each label's number and place), so the check
does not share the figure code's arithmetic.

    check_profile_svg.py --render RENDER_TOOL --document DOC.json --out REPORT.html
    check_profile_svg.py --report REPORT.html --document DOC.json
"""
import argparse
import html
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"


def figures(page):
    """The inline <svg> elements of a page, parsed, by their title."""
    out = {}
    for match in re.finditer(r"<svg .*?</svg>", page, re.S):
        root = ET.fromstring(match.group(0))
        title = root.find(SVG + "title")
        out[title.text if title is not None else ""] = root
    return out


def group(root, role):
    found = [g for g in root.iter(SVG + "g") if g.get("data-role") == role]
    if not found:
        raise AssertionError("no part %r" % role)
    return found[0]


def points(element):
    out = []
    for line in element.iter(SVG + "polyline"):
        for pair in line.get("points").split():
            x, y = pair.split(",")
            out.append((float(x), float(y)))
    return out


def vertical_lines(element):
    """The x of every vertical polyline (a dashed line is many of them)."""
    out = set()
    for line in element.iter(SVG + "polyline"):
        xs = {round(float(pair.split(",")[0]), 2) for pair in line.get("points").split()}
        if len(xs) == 1:
            out |= xs
    return out


def tick_labels(axis):
    """(number, x, y) of every numeric text of an axis part, at its anchor."""
    out = []
    for text in axis.iter(SVG + "text"):
        content = "".join(text.itertext()).strip()
        m = re.fullmatch(r"-?\d+(\.\d+)?", content)
        transform = re.fullmatch(r"matrix\(([^)]*)\)", text.get("transform", ""))
        if m and transform:
            values = [float(v) for v in transform.group(1).replace(",", " ").split()]
            out.append((float(content), values[4], values[5]))
    return out


def linear(pairs):
    """The least-squares line value = a + b * place through (value, place)."""
    n = len(pairs)
    if n < 2:
        raise AssertionError("fewer than two tick labels")
    mv = sum(v for v, _ in pairs) / n
    mp = sum(p for _, p in pairs) / n
    b = sum((p - mp) * (v - mv) for v, p in pairs) / sum((p - mp) ** 2 for _, p in pairs)
    return lambda place: mv + b * (place - mp)


def crossings(curve, level):
    """The values of N where the polyline (N, s) passes `level`."""
    out = []
    for (n0, s0), (n1, s1) in zip(curve, curve[1:]):
        if (s0 - level) * (s1 - level) <= 0 and s0 != s1:
            out.append(n0 + (level - s0) * (n1 - n0) / (s1 - s0))
    return out


def marker_centres(element):
    """The centre of every closed outline (a marker) of a part."""
    out = []
    for line in element.iter(SVG + "polyline"):
        pts = [tuple(float(v) for v in pair.split(",")) for pair in line.get("points").split()]
        if len(pts) >= 4 and pts[0] == pts[-1]:
            ring = pts[:-1]
            out.append((sum(p[0] for p in ring) / len(ring), sum(p[1] for p in ring) / len(ring)))
    return out


def support_at(curve, n, slack=0.0):
    """The document's curve between its points, at n (None outside it by
    more than `slack`)."""
    if curve and curve[0][0] - slack <= n < curve[0][0]:
        return curve[0][1]
    if curve and curve[-1][0] < n <= curve[-1][0] + slack:
        return curve[-1][1]
    for (n0, s0), (n1, s1) in zip(curve, curve[1:]):
        if n0 <= n <= n1:
            return s0 if n1 == n0 else s0 + (s1 - s0) * (n - n0) / (n1 - n0)
    return None


def check_markers(root, xs, ys, curve, span, height, bounds):
    """The markers of the bounds sit on the curve; those of the crossings at
    1.92 where the document's curve crosses it."""
    problems = []
    for role in ("lower-bound", "upper-bound"):
        if bounds.get(role) is None:
            continue
        for cx, cy in marker_centres(group(root, role)):
            n, s = xs(cx), ys(cy)
            on = support_at(curve, n, 0.004 * span)
            if on is None or abs(on - s) > 0.03 * height or abs(n - bounds[role]) > 0.004 * span:
                problems.append("%s marker at (%.3f, %.3f), the curve there is at %s" % (role, n, s, on))
    level = [c for c in crossings(curve, 1.92)]
    if level:
        parts = [g for g in root.iter(SVG + "g") if g.get("data-role") == "crossings"]
        centres = [(xs(cx), ys(cy)) for part in parts for cx, cy in marker_centres(part)]
        if not centres:
            problems.append("the curve crosses 1.92 at %s, no crossing is marked" % level)
        for n, s in centres:
            if abs(s - 1.92) > 0.03 * height or min(abs(n - c) for c in level) > 0.004 * span:
                problems.append("crossing marked at (%.3f, %.3f), the curve crosses 1.92 at %s" % (n, s, level))
    return problems


def check(root, estimate):
    problems = []
    xs = linear([(v, x) for v, x, _ in tick_labels(group(root, "x-axis"))])
    ys = linear([(v, y) for v, _, y in tick_labels(group(root, "y-axis"))])
    curve = sorted((xs(x), ys(y)) for x, y in points(group(root, "curve")))
    document_curve = sorted((p["N"], p["support"]) for p in estimate["profile_curve"])
    n_hat = estimate["n_hat"]
    lower, upper = estimate["profile_interval"]
    # Marks are read back to within a pixel or two of the axis's span.
    span = curve[-1][0] - curve[0][0]
    near = max(0.05, 0.003 * span)

    # The curve's minimum is N-hat c, where the support minus its minimum is
    # 0; the estimate is one of the two whole numbers either side of it.
    lowest = min(curve, key=lambda p: p[1])
    if abs(lowest[0] - n_hat) > 1.02 + near or abs(lowest[1]) > 0.02:
        problems.append("the curve's lowest point is at N = %.3f, support %.3f; the estimate is %s"
                        % (lowest[0], lowest[1], n_hat))
    for role, value in (("estimate", n_hat), ("lower-bound", lower), ("upper-bound", upper)):
        if value is None:
            continue
        marked = {round(xs(x), 2) for x in vertical_lines(group(root, role))}
        if not marked or any(abs(m - value) > near for m in marked):
            problems.append("%s marked at N = %s, the document says %s" % (role, sorted(marked), value))
    threshold = {round(ys(y), 3) for _, y in points(group(root, "threshold"))}
    if any(abs(t - 1.92) > 0.01 for t in threshold):
        problems.append("the 1.92 line is drawn at %s" % sorted(threshold))
    if estimate["code"] == "mtb-":
        # M(tb)'s bounds are trial N whose full log-likelihood lies within
        # (the lower) or 1.92 or more below (the upper) its value at
        # N-hat + 1, the first fall, rather than its highest value: with
        # L = M(t+1) when N = M(t+1) + 1 is within already, else the first N
        # within, and U the first N beyond. FXLL is compared in 32 bits.
        at = {p["N"]: p["support"] for p in estimate["profile_curve"]}
        level = 1.92 + at.get(n_hat + 1, 0.0)
        first = document_curve[0][0]
        tol = 1e-3

        def within(n):
            return n in at and at[n] <= level + tol

        def beyond(n):
            return n in at and at[n] >= level - tol
        if lower is not None:
            ok = within(first + 1) if lower == first else within(lower) and beyond(lower - 1)
            if not ok:
                problems.append("the lower bound %s does not follow the curve's fall to %.3f" % (lower, level))
        if upper is not None and not (beyond(upper) and within(upper - 1)):
            problems.append("the upper bound %s does not follow the curve's fall to %.3f" % (upper, level))
    else:
        left = [c for c in crossings(curve, 1.92) if c < n_hat]
        right = [c for c in crossings(curve, 1.92) if c > n_hat]
        # The bounds are the whole-number parts of the roots of support = min + 1.92.
        if lower is not None and left and not lower - near <= left[-1] < lower + 1 + near:
            problems.append("the curve rises to 1.92 at N = %.3f, not in [%s, %s)" % (left[-1], lower, lower + 1))
        if upper is not None and (not right or not upper - near <= right[0] < upper + 1 + near):
            problems.append("the curve reaches 1.92 at N = %s, not in [%s, %s)" % (right[:1], upper, upper + 1))
    height = max(s for _, s in curve if s is not None) if curve else 1.0
    problems += check_markers(root, xs, ys, document_curve, span, min(height, 6.0),
                              {"lower-bound": lower, "upper-bound": upper})
    return problems


def check_density(root, d_hat, lower, upper):
    """The profile figure of a spatial density fit: the curve's lowest point
    at D-hat with a support of 0, the estimate and the bounds marked where
    the document has them, and the curve crossing the 1.92 line at the
    bounds; each to within half a percent of the axis's span (the bounds
    are points of the curve)."""
    problems = []
    xs = linear([(v, x) for v, x, _ in tick_labels(group(root, "x-axis"))])
    ys = linear([(v, y) for v, _, y in tick_labels(group(root, "y-axis"))])
    curve = sorted((xs(x), ys(y)) for x, y in points(group(root, "curve")))
    if len(curve) < 2:
        return ["the curve has fewer than two points"]
    near = 0.005 * (curve[-1][0] - curve[0][0])
    lowest = min(curve, key=lambda p: p[1])
    if abs(lowest[0] - d_hat) > near or abs(lowest[1]) > 0.02:
        problems.append("the curve's lowest point is at D = %.4f, support %.3f; the estimate is %s"
                        % (lowest[0], lowest[1], d_hat))
    for role, value in (("estimate", d_hat), ("lower-bound", lower), ("upper-bound", upper)):
        if value is None:
            continue
        marked = {xs(x) for x in vertical_lines(group(root, role))}
        if not marked or any(abs(m - value) > near for m in marked):
            problems.append("%s marked at D = %s, the document says %s" % (role, sorted(marked), value))
    left = [c for c in crossings(curve, 1.92) if c < d_hat]
    right = [c for c in crossings(curve, 1.92) if c > d_hat]
    if lower is not None and (not left or abs(left[-1] - lower) > near):
        problems.append("the curve rises to 1.92 at D = %s, the lower bound is %s" % (left[-1:], lower))
    if upper is not None and (not right or abs(right[0] - upper) > near):
        problems.append("the curve reaches 1.92 at D = %s, the upper bound is %s" % (right[:1], upper))
    return problems


def referred(page, title):
    """True when the page refers to an earlier figure for `title` in place
    of drawing the same figure again."""
    return html.escape(title) + ": the same as <a href=" in page


def density_title(task):
    """The title the report gives the profile figure of the spatial density
    task at `task` (1, 2, ...)."""
    return "Profile log-likelihood of the density D in task %d" % task


def profile_title(estimate, task):
    """The title the report gives the profile figure of an estimate of the
    task at `task` (1, 2, ...)."""
    return "Likelihood profile of %s in task %d: support minus its minimum against N" % (estimate["estimator"], task)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--render")
    parser.add_argument("--document", required=True)
    parser.add_argument("--report")
    parser.add_argument("--out")
    args = parser.parse_args()
    report = args.report
    if not report:
        report = args.out
        # The artefact folder may not exist yet: this test can run first.
        os.makedirs(os.path.dirname(os.path.abspath(report)), exist_ok=True)
        subprocess.run([args.render, args.document, report], check=True)
    with open(args.document) as f:
        document = json.load(f)
    with open(report) as f:
        page = f.read()
    drawn = figures(page)

    checked, problems = 0, []
    for index, task in enumerate(document.get("tasks", []), 1):
        if task.get("task") == "spatial density":
            interval = task.get("profile_interval")
            if task.get("profile_curve") and interval:
                title = density_title(index)
                if title not in drawn:
                    problems.append("no figure titled %r" % title)
                    continue
                d_hat = task["estimates"]["D"]["estimate"]
                problems += ["spatial density: %s" % p
                             for p in check_density(drawn[title], d_hat, interval["lower"], interval["upper"])]
                checked += 1
                print("spatial density: D-hat %s, profile interval %s checked" % (d_hat, interval))
            continue
        for e in task.get("estimates", []) or []:
            if not isinstance(e, dict) or not e.get("profile_curve") or e.get("n_hat") is None:
                continue
            title = profile_title(e, index)
            if title not in drawn:
                if not referred(page, title):
                    problems.append("no figure titled %r" % title)
                continue
            found = check(drawn[title], e)
            problems += ["%s %s: %s" % (e["code"], e["model"], p) for p in found]
            checked += 1
            print("%s %s: N-hat %s, profile interval %s checked" % (e["code"], e["model"], e["n_hat"],
                                                                     e["profile_interval"]))
    if checked == 0:
        problems.append("no profile figure to check")
    for p in problems:
        print("PROBLEM:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
