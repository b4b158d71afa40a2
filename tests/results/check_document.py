#!/usr/bin/env python3
"""Runs the engine on one whole deck with --json and checks the results
document: that the listing is the same byte for byte as the deck's expected
listing (when it has one), that the
document validates against the schema, and that every number printed in the
listing's summary, test, criteria and estimate lines equals its value in the
document rounded to the printed field."""

import argparse
import json
import math
import os
import re
import subprocess
import sys
import tempfile

import jsonschema

FAILURES = []


def fail(message):
    FAILURES.append(message)


# ---------------------------------------------------------------------------
# Comparing a printed field with a value of the document

def same(printed, value, where):
    """A printed number (an I or F field) against the document's value: equal
    to within half a unit of the last printed digit; a field of asterisks
    (too wide) is not compared; NaN or Infinity must be null."""
    text = printed.strip()
    if text == "" or set(text) == {"*"}:
        return
    if text in ("NaN", "Infinity", "-Infinity"):
        if value is not None:
            fail(f"{where}: printed {text}, document has {value}")
        return
    if value is None:
        fail(f"{where}: printed {text}, document has null")
        return
    number = float(text)
    decimals = len(text.split(".")[1]) if "." in text else 0
    tolerance = 0.5 * 10.0 ** -decimals * (1 + 1e-6) + 1e-12 * abs(number)
    if abs(number - value) > tolerance:
        fail(f"{where}: printed {text}, document has {value}")


def same_integers(printed_fields, values, where):
    if len(printed_fields) != len(values):
        fail(f"{where}: printed {len(printed_fields)} values, document has {len(values)}")
        return
    for k, (p, v) in enumerate(zip(printed_fields, values)):
        same(p, v, f"{where}[{k}]")


def fields(text, width):
    return [text[i:i + width] for i in range(0, len(text), width) if text[i:i + width].strip()]


# ---------------------------------------------------------------------------
# The listing as pages of results

def pages(lines):
    """Splits the listing into pages; each is (kind, body lines). The kind is
    told by the first line of the body."""
    result, current = [], None
    for line in lines:
        if line.startswith("1Mark-recapture") or line.startswith(" Mark-recapture"):
            current = []
            result.append(current)
            continue
        if current is not None:
            current.append(line)
    classified = []
    for body in result:
        content = [l for l in body[2:] if l.strip()]
        first = content[0] if content else ""
        if first.startswith(" Model selection procedure."):
            kind = "model selection"
        elif first.startswith(" Test for closure procedure."):
            kind = "closure test"
        elif first.startswith(" Test for uniform density."):
            kind = "uniform density test"
        elif first.startswith(" Likelihood models ranked by AICc"):
            kind = "likelihood models"
        elif first.startswith(" Frequencies by day") and classified:
            kind = classified[-1][0]  # model selection's debug page without a heading
        else:
            kind = "other"
        classified.append((kind, body[2:]))
    return classified


def groups(classified, kind, starts):
    """Consecutive pages of one kind, a new group at each page for which
    `starts` holds."""
    result = []
    previous = None
    for k, body in classified:
        if k != kind:
            previous = None
            continue
        if previous is None or starts(body):
            result.append([])
        result[-1].extend(body)
        previous = k
    return result


# ---------------------------------------------------------------------------
# The checks by task

def same_g(printed, value, where):
    """A printed Gw.5 field against the document's value: equal to within
    half a unit of its fifth significant digit."""
    text = printed.strip()
    if value is None or text in ("", "NaN"):
        if (value is None) != (text in ("", "NaN")):
            fail(f"{where}: printed {text!r}, document has {value}")
        return
    number = float(text)
    scale = 10.0 ** (math.floor(math.log10(abs(value))) - 4) if value != 0 else 1e-4
    if abs(number - value) > 0.5 * scale * (1 + 1e-6):
        fail(f"{where}: printed {text}, document has {value}")


def covariate_rows(block):
    """The rows of the covariate table of a summary (the lines after its
    four first ones, up to its end): name, count, mean, min, max."""
    rows, name = [], None
    heading = next((i for i, l in enumerate(block) if l.startswith(" " * 21 + "Covariate")), None)
    if heading is None:
        return rows
    for line in block[heading + 1:]:
        if len(line) <= 37:  # a long name on a line of its own
            name = line.strip()
            continue
        rows.append((name or line[23:37].strip(), line[37:43], line[43:55], line[55:67], line[67:79]))
        name = None
    return rows


def check_read_captures(lines, tasks):
    summaries = []
    for i, line in enumerate(lines):
        if line == "           Summary of captures read":
            end = next((j for j in range(i + 1, len(lines)) if lines[j] == ""), len(lines))
            summaries.append(lines[i + 1:end])
    if len(summaries) != len(tasks):
        fail(f"read captures: {len(summaries)} summaries printed, {len(tasks)} in the document")
        return
    for n, (block, task) in enumerate(zip(summaries, tasks)):
        where = f"read captures {n + 1}"
        same(block[0][55:59], task["occasions"], where + " occasions")
        same(block[1][55:59], task["animals"], where + " animals")
        same(block[2][51:59], task["max_x"], where + " max x")
        same(block[3][51:59], task["max_y"], where + " max y")
        rows = covariate_rows(block[4:])
        if len(rows) != len(task["covariates"]):
            fail(f"{where}: {len(rows)} covariates printed, {len(task['covariates'])} in the document")
            continue
        for row, c in zip(rows, task["covariates"]):
            if row[0] != c["name"]:
                fail(f"{where}: covariate {row[0]!r} printed, {c['name']!r} in the document")
            same(row[1], c["count"], f"{where} {c['name']} count")
            for field, key in zip(row[2:], ("mean", "min", "max")):
                same_g(field, c[key], f"{where} {c['name']} {key}")


def check_distances(lines, tasks):
    """The animal-by-animal distance summaries: each animal's captures and
    distances, and the table by number of captures with its total."""
    starts = [i for i, l in enumerate(lines) if l.startswith(" Animal by animal summary of capture data.")]
    summaries = [t["distance_summary"] for t in tasks if t.get("distance_summary")]
    animals_printed = []
    tables = []
    for i, line in enumerate(lines):
        if line.startswith(" Animal  Num.  Maximum"):
            k = i + 3
            while k < len(lines) and not lines[k].startswith(" " + "-" * 79) and not lines[k].startswith(" " + "\u2500" * 79):
                if lines[k].startswith("1Mark-recapture"):
                    break
                body = lines[k][1:]
                for half in (body[:41], body[41:82]):
                    if half.strip():
                        animals_printed.append(half)
                k += 1
        if line.startswith(" Summary by frequency of capture of maximum distance"):
            tables.append(lines[i + 4:])
    expected = [a for s in summaries for a in s["animals"]]
    if len(animals_printed) != len(expected):
        fail(f"distance summary: {len(animals_printed)} animals printed, {len(expected)} in the document")
    for half, a in zip(animals_printed, expected):
        where = f"distance summary {a['id']}"
        if half[0:6].strip() != a["id"][:6].strip():
            fail(f"{where}: printed id {half[0:6]!r}")
        same(half[8:12], a["captures"], where + " captures")
        same(half[14:21], a["maximum"], where + " maximum")
        same(half[23:30], a["average"], where + " average")
        same(half[32:38], a["se"], where + " se")
    if len(tables) != len(summaries):
        fail(f"distance summary: {len(tables)} tables printed, {len(summaries)} in the document")
    for table, summary in zip(tables, summaries):
        for line, c in zip(table, summary["by_captures"] + [summary["total"]]):
            where = f"distance class {c.get('captures', 'total')}"
            if "captures" in c:
                same(line[18:23], c["captures"], where)
            elif not line[18:23] == "Total":
                fail(f"{where}: printed {line!r}")
            same(line[29:33], c["animals"], where + " animals")
            same(line[37:46], c["mean_maximum"], where + " mean")
            same(line[46:57], c["se"], where + " se")


RESULT = re.compile(r"^ {11}Chi-square value = (.{8})   degrees of freedom = (.{3})$")
PROBABILITY = re.compile(r"^ {20}   Probability of larger value = (.{8})$")
TOO_SMALL = " " * 11 + "Expected values too small.  Test not performed."
FAILED = re.compile(r"^ {11}Test failed\.  Failure criterion = (.{5})$")
FREQUENCY_ROW = re.compile(r"^ {16}(.{4}) {11}(.{10})  (.{4})  (.{11})$")


def check_model_selection(classified, tasks):
    found = groups(classified, "model selection", lambda body: any(l.startswith(" Occasion ") for l in body))
    tasks = [t for t in tasks if "tests" in t]
    if len(found) != len(tasks):
        fail(f"model selection: {len(found)} printed, {len(tasks)} in the document")
        return
    for n, (body, task) in enumerate(zip(found, tasks)):
        where = f"model selection {n + 1}"
        stats = task["statistics"]
        for line in body:
            for label, key in (("Animals caught  n(j)=", "n"), ("Total caught    M(j)=", "M"),
                               ("Newly caught    u(j)=", "u"), ("Frequencies     f(j)=", "f")):
                if line.startswith(" " + label):
                    same_integers(fields(line[23:], 5), stats[key][:10], f"{where} {key}")
        events = []
        for i, line in enumerate(body):
            m = RESULT.match(line)
            if m:
                p = PROBABILITY.match(body[i + 1])
                events.append(("result", m.group(1), m.group(2), p.group(1) if p else None))
            elif line == TOO_SMALL:
                events.append(("too small",))
            elif FAILED.match(line):
                events.append(("failed", FAILED.match(line).group(1)))
        if len(events) != len(task["tests"]):
            fail(f"{where}: {len(events)} test results printed, {len(task['tests'])} in the document")
            continue
        for event, test in zip(events, task["tests"]):
            w = f"{where} test {test['test']}"
            if event[0] == "result":
                if not test["performed"]:
                    fail(f"{w}: printed as performed")
                same(event[1], test["chi_square"], w + " chi-square")
                same(event[2], test["df"], w + " df")
                same(event[3], test["probability"], w + " probability")
            elif event[0] == "too small":
                if test["performed"] or test.get("reason") != "expected values too small":
                    fail(f"{w}: printed as too small")
            else:
                same(event[1], test.get("failure_criterion"), w + " failure criterion")
        rows = [FREQUENCY_ROW.match(l) for l in body]
        rows = [r for r in rows if r]
        if len(rows) != len(task["frequency_table"]):
            fail(f"{where}: {len(rows)} frequency rows printed, {len(task['frequency_table'])} in the document")
        else:
            for r, row in zip(rows, task["frequency_table"]):
                w = f"{where} frequency {row['captures']}"
                same(r.group(1), row["captures"], w)
                same(r.group(2), row["chi_square"], w + " chi-square")
                same(r.group(3), row["df"], w + " df")
                same(r.group(4), row["probability"], w + " probability")
        criteria = [l for l in body if l.startswith(" Criteria")]
        if task["criteria"] is None:
            if criteria:
                fail(f"{where}: criteria printed, none in the document")
            continue
        if len(criteria) != 1:
            fail(f"{where}: {len(criteria)} criteria lines printed")
            continue
        printed = [criteria[0][9 + 9 * k:15 + 9 * k] for k in range(8)]
        for model, p in zip(["M(o)", "M(h)", "M(b)", "M(bh)", "M(t)", "M(th)", "M(tb)", "M(tbh)"], printed):
            same(p, task["criteria"][model], f"{where} criterion {model}")
        chosen = [l for l in body if l.startswith(" Appropriate model probably is ")]
        if chosen and chosen[0][31:].strip() != task["best_model"]:
            fail(f"{where}: printed model {chosen[0][31:].strip()}, document has {task['best_model']}")


CLOSURE_ROW = re.compile(r"^ {22}(..) {8}(.{10})  (.{11})$")


def check_closure(classified, tasks):
    found = groups(classified, "closure test", lambda body: True)
    if len(found) != len(tasks):
        fail(f"closure test: {len(found)} printed, {len(tasks)} in the document")
        return
    for n, (body, task) in enumerate(zip(found, tasks)):
        where = f"closure test {n + 1}"
        stopped = any("No animals were captured." in l for l in body)
        if stopped != task["stopped"]:
            fail(f"{where}: stopped is {task['stopped']} in the document")
        for line in body:
            if line.startswith(" " * 15 + "z-value "):
                same(line[51:], task["z"], where + " z")
            if line.startswith(" " * 15 + "Probability of a smaller value"):
                same(line[51:], task["probability"], where + " probability")
        rows = [CLOSURE_ROW.match(l) for l in body]
        rows = [r for r in rows if r]
        if len(rows) != len(task["frequency_table"]):
            fail(f"{where}: {len(rows)} rows printed, {len(task['frequency_table'])} in the document")
            continue
        for r, row in zip(rows, task["frequency_table"]):
            same(r.group(1), row["captures"], where + " row captures")
            same(r.group(2), row["z"], where + " row z")
            same(r.group(3), row["probability"], where + " row probability")


UDT_TOTAL = re.compile(r"^   Total chi-square = (.{10})  with (.{3}) degrees of freedom\.$")
UDT_PROBABILITY = re.compile(r"^ {10}Probability of larger value = (.{6})$")


def check_uniform_density(classified, tasks):
    found = groups(classified, "uniform density test",
                   lambda body: any("Matrix of captures per trap station." in l for l in body))
    if len(found) != len(tasks):
        fail(f"uniform density test: {len(found)} printed, {len(tasks)} in the document")
        return
    for n, (body, task) in enumerate(zip(found, tasks)):
        where = f"uniform density test {n + 1}"
        tests = [task["rows_test"], task["columns_test"]] + ([task["rings_test"]] if task["rings_test"] else [])
        totals = [(UDT_TOTAL.match(l), UDT_PROBABILITY.match(body[i + 1]))
                  for i, l in enumerate(body) if UDT_TOTAL.match(l)]
        if len(totals) != len(tests):
            fail(f"{where}: {len(totals)} tests printed, {len(tests)} in the document")
            continue
        observed, expected, terms = [], [], []
        for line in body:
            if line.startswith("  Observed"):
                observed.extend(fields(line[15:], 10))
            elif line.startswith("  Expected"):
                expected.extend(fields(line[15:], 10))
            elif line.startswith("  Chi-square"):
                terms.extend(fields(line[15:], 10))
        for (total, probability), test, name in zip(totals, tests, ["rows", "columns", "rings"]):
            w = f"{where} {name}"
            same(total.group(1), test["chi_square"], w + " chi-square")
            same(total.group(2), test["df"], w + " df")
            same(probability.group(1), test["probability"], w + " probability")
        same_integers(observed, sum((t["observed"] for t in tests), []), where + " observed")
        same_integers(expected, sum((t["expected"] for t in tests), []), where + " expected")
        same_integers(terms, sum((t["chi_square_terms"] for t in tests), []), where + " chi-square terms")
        rows = [l for l in body if l.startswith("  Row") and " i" in l[:10]]
        for r, line in enumerate(rows[:len(task["station_counts"])]):
            counts = task["station_counts"][r][:25]
            same_integers(fields(line[10:], 4), counts, f"{where} station row {r + 1}")


ESTIMATE = re.compile(r"estimate is\s+(\S+) with standard error\s+(\S+)")
LOGNORMAL = re.compile(r"Approximate 95 percent confidence interval\s*(\S+) to\s+(\S+)")
PROFILE = re.compile(r"Profile likelihood interval\s*(\S+) to\s+(\S+)")


def same_bound(printed, value, where):
    """A printed bound: -1 is a bound that was not found (null)."""
    if printed.strip() == "-1" and value is None:
        return
    same(printed, value, where)


def check_estimates(lines, estimates):
    """Every estimate printed ("... estimate is N with standard error SE")
    and the intervals under it, against the estimates of the document in
    order; an estimator that gave no estimate prints no such line."""
    blocks = []
    for line in lines:
        m = ESTIMATE.search(line)
        if m:
            blocks.append({"estimate": m, "lognormal": None, "profile": None})
        elif blocks and LOGNORMAL.search(line) and blocks[-1]["lognormal"] is None:
            blocks[-1]["lognormal"] = LOGNORMAL.search(line)
        elif blocks and PROFILE.search(line) and blocks[-1]["profile"] is None:
            blocks[-1]["profile"] = PROFILE.search(line)
    given = [e for e in estimates if e["n_hat"] is not None]
    if len(blocks) != len(given):
        fail(f"estimates: {len(blocks)} printed, {len(given)} in the document")
        return
    for n, (block, e) in enumerate(zip(blocks, given)):
        where = f"estimate {n + 1} ({e['code']})"
        same(block["estimate"].group(1), e["n_hat"], where + " N-hat")
        same(block["estimate"].group(2), e["se"], where + " SE")
        for key, name in (("lognormal", "lognormal_interval"), ("profile", "profile_interval")):
            m = block[key]
            if m is None:
                continue
            if e[name] is None:
                fail(f"{where}: {name} printed, null in the document")
                continue
            same_bound(m.group(1), e[name][0], f"{where} {name} lower")
            same_bound(m.group(2), e[name][1], f"{where} {name} upper")


def density_fits(tasks):
    """The fits of the density tasks in listing order, and the grid
    estimates of the density-estimate passes."""
    fits = []
    for t in tasks:
        if t["task"] == "read density" and t.get("fit"):
            fits.append(t["fit"])
        for p in t.get("passes", []):
            if p["fit"]:
                fits.append(p["fit"])
    return fits


FIT_ROW = re.compile(r"^ {11}(.{5})(.{12})(.{12})$")


def check_density(lines, fits):
    """Each fit's results, from "Results of iterations" (or the zero-variance
    stop) on: evaluations, digits, the fitted table, the correlation, the
    estimates and the test."""
    starts = [i for i, l in enumerate(lines)
              if l == " Results of iterations" or l == " Zero variance for a grid.  Analysis discontinued."]
    if len(starts) != len(fits):
        fail(f"density: {len(starts)} fits printed, {len(fits)} in the document")
        return
    for n, (start, fit) in enumerate(zip(starts, fits)):
        where = f"density fit {n + 1}"
        if lines[start].startswith(" Zero variance"):
            if not fit["stopped"]:
                fail(f"{where}: stopped for zero variance, not in the document")
            continue
        block = lines[start:start + 30]
        same(block[1][54:], fit["evaluations"], where + " evaluations")
        same(block[2][54:], fit["significant_digits"], where + " digits")
        if any(l.startswith(" ** Warning **  the fit ended at a strip width beyond") for l in block[:8]):
            if fit.get("stop_reason") != "strip width beyond 1000 trap intervals":
                fail(f"{where}: ended beyond the strip limit, not so in the document")
            continue
        rows = [FIT_ROW.match(l) for l in block]
        rows = [r for r in rows if r and r.group(1).strip().isdigit()]
        same_integers([r.group(2) for r in rows], [fit["y"][k] for k in range(len(rows))], where + " y")
        same_integers([r.group(3) for r in rows], fit["fitted"], where + " fitted")
        for line in block:
            if line.startswith(" Multiple correlation coefficient is"):
                same(line[36:], fit["multiple_correlation"], where + " multiple correlation")
            elif line.startswith(" Estimated density="):
                same(line[20:33], fit["density"], where + " density")
                same(line[35:43], fit["density_se"], where + " density SE")
            elif line.startswith(" Estimated strip width="):
                same(line[23:33], fit["strip_width"], where + " strip width")
                same(line[35:43], fit["strip_width_se"], where + " strip width SE")
            elif line.startswith(" Correlation of estimators"):
                same(line[29:36], fit["correlation"], where + " correlation")
            elif line.startswith(" z-value = "):
                same(line[11:18], fit["z"], where + " z")
                same(line[50:57], fit["probability"], where + " probability")


def same_or_none(printed, value, where):
    """A printed field of the likelihood models: "-" stands for null."""
    if printed.strip() == "-":
        if value is not None:
            fail(f"{where}: printed -, document has {value}")
        return
    same(printed, value, where)


MODEL_INTERVAL = re.compile(r"^     (Log-normal 95 percent|Profile likelihood) interval for N +(\S+) to +(\S+)$")
MODEL_HEADING = re.compile(r"^ (.+), (full|conditional) likelihood, K = (\d+)$")
AVERAGE_HEADING = re.compile(r"^ Model-averaged N \(Buckland et al\. 1997\): (full|conditional) likelihood$")
AVERAGE_LINE = re.compile(r"^     N-bar (.{12})   unconditional SE (.{10})$")
RANK_HEADER = " Rank Model         K        ln L      AICc   Delta  Weight      N-hat       SE"


def check_model_rows(body, task, where):
    """The ranked tables: rank, K, ln L, AICc, Delta AICc, weight, N-hat
    and SE of every model, a long name on a line of its own."""
    by_name = {m["model"]: m for m in task["models"]}
    printed = 0
    in_table, name = False, None
    for line in body:
        if line == RANK_HEADER:
            in_table = True
            continue
        if not in_table:
            continue
        if line.strip() == "" or not line.startswith(" "):
            in_table = False
            continue
        if len(line) < 60:  # a name longer than its column
            name = line[6:].strip()
            continue
        name, shown = name or line[6:18].strip(), name
        m = by_name.get(name)
        if m is None:
            fail(f"{where}: row of {name!r}, which the document does not have")
            name = None
            continue
        w = f"{where} {name}"
        rank = line[1:5].strip()
        if (rank == "-") != (m["weight"] is None):
            fail(f"{w}: printed rank {rank!r}, weight {m['weight']} in the document")
        same(line[18:21], m["parameters"], w + " K")
        same_or_none(line[21:33], m["log_likelihood"], w + " ln L")
        same_or_none(line[33:43], m["aicc"], w + " AICc")
        same_or_none(line[43:51], m["delta_aicc"], w + " Delta")
        same_or_none(line[51:59], m["weight"], w + " weight")
        if m["n_hat"] is not None:
            same(line[59:70], m["n_hat"], w + " N-hat")
            same(line[70:79], m["se"], w + " SE")
        elif not line[59:].strip():
            fail(f"{w}: no N-hat in the document and none said why in the row")
        printed += 1
        name = None
    if printed != len(task["models"]):
        fail(f"{where}: {printed} rows printed, {len(task['models'])} models in the document")


def check_model_blocks(body, task, where):
    """Each model's parameters on their natural scale with their SEs and its
    intervals, and the averages of N."""
    models = iter(task["models"])
    current, estimates, intervals = None, None, None
    average = None
    for line in body:
        heading = MODEL_HEADING.match(line)
        if heading:
            current = next(models, None)
            if current is None or heading.group(1) != current["model"]:
                fail(f"{where}: block {heading.group(1)!r} out of the document's order")
                return
            same(heading.group(3), current["parameters"], f"{where} {current['model']} K")
            estimates, intervals = iter(current["estimates"]), {}
            continue
        m = AVERAGE_HEADING.match(line)
        if m:
            current, average = None, task["model_average"][m.group(1)]
            continue
        m = AVERAGE_LINE.match(line)
        if m and average is not None:
            same(m.group(1), average["n_hat"], f"{where} average N-bar")
            same(m.group(2), average["se"], f"{where} average SE")
            continue
        m = MODEL_INTERVAL.match(line)
        if m:
            key = "lognormal_interval" if m.group(1).startswith("Log") else "profile_interval"
            value = (current or average or {}).get(key)
            w = f"{where} {current['model'] if current else 'average'} {key}"
            if value is None:
                fail(f"{w}: printed, null in the document")
                continue
            same_or_none(m.group(2), value[0], w + " lower")
            same_or_none(m.group(3), value[1], w + " upper")
            continue
        if current is not None and line.startswith("     ") and len(line) > 29 and not line.startswith("     Parameter"):
            name = line[5:-24].strip()
            e = next(estimates, None)
            if e is None or e["name"] != name:
                continue  # a note's continuation, not a parameter
            w = f"{where} {current['model']} {name}"
            same_or_none(line[-24:-12], e["estimate"], w)
            same_or_none(line[-12:], e["se"], w + " SE")
    if next(models, None) is not None:
        fail(f"{where}: fewer model blocks printed than models in the document")


def check_likelihood_models(classified, tasks):
    found = groups(classified, "likelihood models", lambda body: True)
    if len(found) != len(tasks):
        fail(f"likelihood models: {len(found)} printed, {len(tasks)} in the document")
        return
    for n, (body, task) in enumerate(zip(found, tasks)):
        where = f"likelihood models {n + 1}"
        for line in body:
            if line.startswith(" Number of trapping occasions was"):
                same(line[41:], len(task["occasion_list"]), where + " occasions")
            if line.startswith(" Number of animals captured, M(t+1), was"):
                same(line[41:], task["animals"], where + " animals")
        check_model_rows(body, task, where)
        check_model_blocks(body, task, where)


def same_row(line, row, count, percent, tallied, where):
    same(line[7:13], row[count], where + " " + count)
    same(line[15:23], row[percent], where + " " + percent)
    same(line[27:32], row["failures"], where + " failures")
    same(line[35:44], row["mean"], where + " mean")
    same(line[46:56], row["sd"], where + " sd")
    same(line[58:68], row["lower"], where + " lower")
    same(line[70:80], row["upper"], where + " upper")


def check_simulation(lines, tasks):
    """The result tables of each simulation: the rows by model and the
    totals of the point estimates and the interval lengths, and the test
    sizes."""
    starts = [i for i, l in enumerate(lines) if l == " " + " " * 34 + "Point Estimates"]
    if len(starts) != len(tasks):
        fail(f"simulation: {len(starts)} result tables printed, {len(tasks)} in the document")
        return
    for n, (start, task) in enumerate(zip(starts, tasks)):
        where = f"simulation {n + 1}"
        rows = lines[start + 5:start + 14]
        for line, row in zip(rows[:8], task["point_estimates"]):
            if line[1:7].strip() != row["model"]:
                fail(f"{where}: row {line[1:7]!r} for {row['model']}")
            same_row(line, row, "selected", "percent_selected", "estimates", f"{where} point {row['model']}")
        total = task["point_total"]
        same(rows[8][8:13], total["estimates"], where + " point total")
        for key, cols in (("mean", (35, 44)), ("sd", (46, 56)), ("lower", (58, 68)), ("upper", (70, 80))):
            same(rows[8][cols[0]:cols[1]], total[key], f"{where} point total {key}")
        lengths = [i for i in range(start, len(lines)) if "Interval Estimate Lengths" in lines[i]][0]
        rows = lines[lengths + 6:lengths + 15]
        for line, row in zip(rows[:8], task["interval_lengths"]):
            same_row(line, row, "covered", "percent_covered", "intervals", f"{where} interval {row['model']}")
        same(rows[8][8:13], task["coverage_total"]["covered"], where + " coverage total")
        same(rows[8][15:23], task["coverage_total"]["percent_covered"], where + " coverage percent")
        sizes = [i for i in range(lengths, min(len(lines), lengths + 30)) if "T e s t   S i z e" in lines[i]]
        if bool(sizes) != (task["test_sizes"] is not None):
            fail(f"{where}: test sizes printed {bool(sizes)}, in the document {task['test_sizes'] is not None}")
            continue
        if sizes:
            for line, size in zip(lines[sizes[0] + 6:sizes[0] + 14], task["test_sizes"]):
                for k, key in enumerate(("at_0.01", "at_0.05", "at_0.10")):
                    same(line[24 + 8 * k:32 + 8 * k], size[key], f"{where} test {size['test']} {key}")
        replicates = task["replicates"]
        if replicates["run"] != task["structure"]["replications"]:
            fail(f"{where}: {replicates['run']} replicates run, {task['structure']['replications']} asked for")
        estimated = [v for v in replicates["n_hat"] if v is not None]
        # M(tbh) has no estimator: its row counts the replications that chose it.
        point = sum(r["estimates"] for r in task["point_estimates"] if r["model"] != "M(tbh)")
        if replicates["kept"] == replicates["run"] and len(estimated) != point:
            fail(f"{where}: {len(estimated)} replicate estimates, {point} in the tables")


SPATIAL_HEADING = " Spatially explicit capture-recapture density (Borchers and Efford 2008)."
SPATIAL_PAIR = re.compile(r"^ (\S.*?) \.+ (.{8})     (\S.*?) \.+ (.{8,10})$")
SPATIAL_VALUE = re.compile(r"^ (\S.*?) \.+ (.{12,14})( ha)?$")
SPATIAL_ROW = re.compile(r"^ (D \(/ha\)(?: \*)?|g0|sigma \(m\)|z) +(logit|log) ")
SPATIAL_PROFILE = re.compile(r"^ Profile interval for D \.+ (.{14})  to(.{1,14})$")


def same_g7(printed, value, where):
    """A G14.7 field against the document's value: equal to within half a
    unit of its seventh significant digit."""
    text = printed.strip()
    if text == "" or set(text) == {"*"}:
        return
    if value is None:
        if text not in ("NaN", "Infinity", "-Infinity"):
            fail(f"{where}: printed {text}, document has null")
        return
    number = float(text)
    if number == 0.0:
        if value != 0.0:
            fail(f"{where}: printed 0, document has {value}")
        return
    unit = 10.0 ** (math.floor(math.log10(abs(number))) - 6)
    if abs(number - value) > 0.5 * unit * (1 + 1e-6):
        fail(f"{where}: printed {text}, document has {value}")


def check_spatial(lines, tasks):
    """Each spatial density section: the data, the mask, every estimate
    row, the profile interval, ln L, K, AICc, the effective sampling area
    and the warnings."""
    starts = [i for i, l in enumerate(lines) if l == SPATIAL_HEADING]
    if len(starts) != len(tasks):
        fail(f"spatial density: {len(starts)} sections printed, {len(tasks)} in the document")
        return
    for n, (start, task) in enumerate(zip(starts, tasks)):
        where = f"spatial density {n + 1}"
        end = next((i for i in range(start + 1, len(lines)) if lines[i].startswith("1")), len(lines))
        block = lines[start:end]
        values = {}
        for line in block:
            m = SPATIAL_PAIR.match(line)
            if m:
                values[m.group(1)] = m.group(2)
                values[m.group(3)] = m.group(4)
                continue
            m = SPATIAL_VALUE.match(line)
            if m:
                values[m.group(1)] = m.group(2)
        data, mask = task["data"], task["mask"]
        for label, value in (("Animals caught", data["animals"]), ("Traps", data["traps"]),
                             ("Detections", data["detections"]), ("Occasions", data["occasions"]),
                             ("Mask points", mask["points"]), ("Spacing (m)", mask["spacing"]),
                             ("Log-likelihood", task["log_likelihood"]), ("Parameters (K)", task["parameters"]),
                             ("AICc", task["aicc"]), ("Effective sampling area", task["esa"])):
            if label not in values:
                fail(f"{where}: no line {label!r}")
                continue
            same(values[label], value, f"{where} {label}")
        area = [l for l in block if l.startswith(" Mask area (ha) ")]
        if len(area) != 1:
            fail(f"{where}: {len(area)} mask area lines")
        else:
            same(area[0][28:40], mask["area_ha"], where + " mask area")
        rows = [SPATIAL_ROW.match(l) for l in block]
        rows = [r for r in rows if r]
        names = [r.group(1).split(" ")[0] for r in rows]
        expected = [k for k in ("D", "g0", "sigma", "z") if task["estimates"][k] is not None]
        if names != expected:
            fail(f"{where}: rows {names} printed, {expected} in the document")
        for r, name in zip(rows, names):
            e = task["estimates"][name]
            if r.group(2) != e["link"]:
                fail(f"{where} {name}: link {r.group(2)} printed, {e['link']} in the document")
            line = r.string
            for k, key in enumerate(("estimate", "se", "lower", "upper")):
                same_g7(line[20 + 14 * k:34 + 14 * k], e[key], f"{where} {name} {key}")
        profile = [SPATIAL_PROFILE.match(l) for l in block]
        profile = [p for p in profile if p]
        if bool(profile) != (task["profile_interval"] is not None):
            fail(f"{where}: profile interval printed {bool(profile)}, in the document {task['profile_interval']}")
        elif profile:
            for k, key in enumerate(("lower", "upper")):
                text = profile[0].group(1 + k)
                if text.strip() == "not found":
                    if task["profile_interval"][key] is not None:
                        fail(f"{where}: profile {key} not found, {task['profile_interval'][key]} in the document")
                else:
                    same_g7(text, task["profile_interval"][key], f"{where} profile {key}")
        warnings = [l for l in block if l.startswith(" **  Warning  ** ") and "did not converge" not in l]
        if len(warnings) != len(task["warnings"]):
            fail(f"{where}: {len(warnings)} warnings printed, {len(task['warnings'])} in the document")
        if (" The fit converged." in block) != task["converged"]:
            fail(f"{where}: converged is {task['converged']} in the document")


def check_numbers(listing_lines, document):
    tasks = document["tasks"]
    by_task = lambda name: [t for t in tasks if t["task"] == name and t["finished"]]
    classified = pages(listing_lines)
    check_read_captures(listing_lines, [t for t in tasks if t["task"] == "read captures" and "occasions" in t])
    check_distances(listing_lines, [t for t in tasks if t["task"] == "read captures" and "occasions" in t])
    check_model_selection(classified, by_task("model selection"))
    check_closure(classified, [t for t in by_task("closure test") if "z" in t])
    check_uniform_density(classified, [t for t in by_task("uniform density test") if "grid" in t])
    estimates = []
    for t in tasks:
        if t["task"] != "spatial density":
            estimates.extend(t.get("estimates", []))
        for p in t.get("passes", []):
            estimates.extend(g["estimate"] for g in p["grids"])
    # A simulation with "print" prints every replicate's estimates, which the
    # document holds only as the replicate arrays.
    if not any(t.get("structure", {}).get("print") for t in tasks):
        check_estimates(listing_lines, estimates)
    check_density(listing_lines, density_fits(tasks))
    check_simulation(listing_lines, [t for t in by_task("simulate") if "structure" in t])
    check_spatial(listing_lines, [t for t in by_task("spatial density") if "estimates" in t])
    check_likelihood_models(classified, [t for t in by_task("likelihood models") if "models" in t])


# ---------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", required=True)
    parser.add_argument("--schema", required=True)
    parser.add_argument("--decks", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--expected", help="the deck's expected listing, when it has one")
    a = parser.parse_args()

    listing = os.path.join(a.work, a.name + ".lst")
    document_path = os.path.join(a.work, a.name + ".json")
    extra = []
    args_file = os.path.join(a.decks, a.name + ".args")
    if os.path.exists(args_file):
        extra = open(args_file).read().split()
    env = dict(os.environ, SOURCE_DATE_EPOCH="1041897600")
    run = subprocess.run([a.engine, f"i={a.name}.inp", f"l={listing}", f"--json={document_path}"] + extra,
                         cwd=a.decks, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

    if a.expected:
        with open(a.expected, "rb") as e, open(listing, "rb") as l:
            if e.read() != l.read():
                fail("the listing written with --json differs from " + a.expected)

    with open(document_path, encoding="utf-8") as f:
        text = f.read()
    if re.search(r"\b(NaN|Infinity)\b", text):
        fail("the document holds NaN or Infinity")
    document = json.loads(text)
    # The document says how the run ended, as the console does.
    if document["completed"] != (run.returncode == 0):
        fail(f"completed is {document['completed']} for exit status {run.returncode}")
    if run.returncode != 0 and (document["reason"] is None or document["reason"] not in run.stderr):
        fail(f"reason {document['reason']!r} is not the one on the console: {run.stderr!r}")
    if run.returncode == 0 and document["reason"] is not None:
        fail("a completed run has a reason")

    with open(a.schema) as f:
        schema = json.load(f)
    validator = jsonschema.Draft202012Validator(schema)
    for error in validator.iter_errors(document):
        fail(f"schema: {'/'.join(str(p) for p in error.absolute_path)}: {error.message}")

    with open(listing, encoding="utf-8") as f:
        check_numbers(f.read().split("\n"), document)

    for message in FAILURES:
        print(message)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
