#!/usr/bin/env python3
"""Runs the engine on one deck twice, without and with --report (and
--json), and checks that the listing, the exit status and the console are
the same byte for byte; then renders the report in headless Chromium
(check_in_chromium) and, where the document holds profile curves, checks
their figures' geometry (check_profile_svg). The report, the document and a
screenshot stay in --out for a person to look at.

    check_deck_report.py --engine ORTOLAN --deck DECK.inp --out DIR [--args FILE]
"""
import argparse
import json
import os
import pathlib
import shlex
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_in_chromium  # noqa: E402
import check_profile_svg  # noqa: E402

# CTest's skip status (SKIP_RETURN_CODE): a deck asked for profile checks
# whose document holds no profile curve.
SKIPPED = 77


def run(engine, deck, listing, extra):
    env = dict(os.environ, SOURCE_DATE_EPOCH="1041897600")
    done = subprocess.run([engine, "i=" + deck.name, "l=" + str(listing)] + extra, cwd=deck.parent, env=env,
                          capture_output=True, timeout=600)
    return done.returncode, done.stdout, done.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", required=True)
    parser.add_argument("--deck", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--args", help="a file of further engine arguments")
    parser.add_argument("--min-profiles", type=int, default=0,
                        help="profile figures to check at least (none at all: skipped)")
    parser.add_argument("--chromium", default=os.environ.get("CHROMIUM", "chromium"))
    args = parser.parse_args()

    deck = pathlib.Path(args.deck).resolve()
    out = pathlib.Path(args.out).resolve()
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    extra = shlex.split(pathlib.Path(args.args).read_text()) if args.args and os.path.exists(args.args) else []
    report, document = out / "report.html", out / "document.json"

    problems = []
    plain = run(args.engine, deck, out / "without-report.lst", extra)
    reported = run(args.engine, deck, out / "with-report.lst", extra + ["--report=" + str(report),
                                                                        "--json=" + str(document)])
    if plain[0] != reported[0]:
        problems.append("exit status %s without the report, %s with it" % (plain[0], reported[0]))
    if plain[1:] != reported[1:]:
        problems.append("the console differs with the report: %r against %r" % (reported[1:], plain[1:]))
    before = (out / "without-report.lst").read_bytes() if (out / "without-report.lst").exists() else None
    after = (out / "with-report.lst").read_bytes() if (out / "with-report.lst").exists() else None
    if before != after:
        problems.append("the listing differs with --report")
    if not report.exists() or report.stat().st_size == 0:
        problems.append("no report was written")
        check_in_chromium.show(problems)
        return 1

    result, found = check_in_chromium.inspect_page(report, out, args.chromium, min_figures=0)
    problems += found
    with open(document) as f:
        content = json.load(f)
    if len(content.get("tasks", [])) != (result or {}).get("sections"):
        problems.append("%d tasks in the document, %s sections in the report"
                        % (len(content.get("tasks", [])), (result or {}).get("sections")))
    profiles = 0
    with open(report) as f:
        page = f.read()
    drawn = check_profile_svg.figures(page)
    for index, task in enumerate(content.get("tasks", []), 1):
        if task.get("task") == "spatial density":
            if task.get("profile_curve") and task.get("profile_interval"):
                title = check_profile_svg.density_title(index)
                if title not in drawn:
                    problems.append("no figure titled %r" % title)
                    continue
                interval = task["profile_interval"]
                problems += ["spatial density %d: %s" % (index, p) for p in check_profile_svg.check_density(
                    drawn[title], task["estimates"]["D"]["estimate"], interval["lower"], interval["upper"])]
                profiles += 1
            continue
        for e in task.get("estimates", []) or []:
            if e.get("profile_curve") and e.get("n_hat") is not None:
                title = check_profile_svg.profile_title(e, index)
                if title not in drawn:
                    if not check_profile_svg.referred(page, title):
                        problems.append("no figure titled %r" % title)
                    continue
                problems += ["%s %s: %s" % (e["code"], e["model"], p) for p in check_profile_svg.check(drawn[title], e)]
                profiles += 1
    if result:
        print("%s: listing unchanged by --report; %d sections, %d figures, %d profiles checked; screenshot %s"
              % (deck.name, result["sections"], len(result["figures"]), profiles, out / "report.png"))
    check_in_chromium.show(problems)
    if problems:
        return 1
    if args.min_profiles and profiles == 0:
        print("SKIPPED: the document holds no profile curve to check")
        return SKIPPED
    if profiles < args.min_profiles:
        print("PROBLEM: %d profiles checked, expected %d" % (profiles, args.min_profiles))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
