#!/usr/bin/env python3
"""Renders a report in headless Chromium and checks that the page loads with
no console error, fetches nothing, and draws every figure: each <figure>
holds an inline <svg> whose first child is a non-empty <title>, laid out at a
readable size, and every part of it (<g data-role>) that holds drawing has
a drawn extent. Leaves the page and a full-page screenshot in --out.

    check_in_chromium.py --render RENDER_TOOL --document DOC.json --out DIR
    check_in_chromium.py --report REPORT.html --out DIR
"""
import argparse
import base64
import json
import os
import pathlib
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium_pipe import Chromium  # noqa: E402

# The figures as the page lays them out, read by the browser itself.
INSPECT = r"""
(() => {
  const figures = [...document.querySelectorAll('figure')].map(f => {
    const svg = f.querySelector('svg');
    if (!svg) return {svg: false, caption: f.textContent.trim()};
    const first = svg.firstElementChild;
    const box = svg.getBoundingClientRect();
    const parts = [...svg.querySelectorAll('g[data-role]')].map(g => {
      const drawn = g.querySelectorAll('polyline, polygon, path, text').length;
      const b = g.getBBox ? g.getBBox() : {width: 0, height: 0};  // not SVG: the markup is broken
      return {role: g.dataset.role, drawn, width: b.width, height: b.height};
    });
    // Each text as the reader sees it: its font size times the scale of
    // everything around it (the view box to the layout, its own transform).
    const texts = [...svg.querySelectorAll('text')].filter(t => t.textContent.trim()).map(t => {
      const m = t.getScreenCTM();
      const size = parseFloat(getComputedStyle(t).fontSize) * Math.sqrt(Math.abs(m.a * m.d - m.b * m.c));
      return {text: t.textContent.trim(), size};
    });
    // What the figure draws, whatever its id and title.
    const drawing = svg.innerHTML.replace(/<title[^>]*>.*?<\/title>/s, '').split(svg.id).join('ID');
    const column = f.closest('.results') || f.parentElement;
    return {svg: true, id: svg.id,
            title: first && first.tagName === 'title' ? first.textContent : null,
            width: box.width, height: box.height, column: column.clientWidth,
            shapes: svg.querySelectorAll('polyline, polygon, path').length, parts, texts, drawing};
  });
  return {figures, sections: document.querySelectorAll('section.task').length,
          links: document.querySelectorAll('nav a[href^="#task-"]').length,
          scripts: document.querySelectorAll('script').length,
          height: document.documentElement.scrollHeight};
})()
"""


# The smallest text a figure may show at 100% zoom in a window 1280 px wide.
SMALLEST_TEXT_PX = 12.0

# The figures as printed on A4 (the print stylesheet's page and margins: a
# content box of 186 x 269 mm, 96 px to the inch).
PRINT_WIDTH, PRINT_HEIGHT = 186 / 25.4 * 96, 269 / 25.4 * 96
PRINTED = r"""
(() => [...document.querySelectorAll('figure')].map(f => {
  const box = f.getBoundingClientRect();
  return {width: box.width, height: box.height, breaks: getComputedStyle(f).breakInside,
          svg: (f.querySelector('svg') || f).getBoundingClientRect().width};
}))()
"""


def problems_in(result, events, url):
    problems = []
    for e in events:
        m, p = e["method"], e["params"]
        if m == "Runtime.consoleAPICalled" and p["type"] in ("error", "assert", "warning"):
            problems.append("console %s: %s" % (p["type"], [a.get("value", a.get("description")) for a in p["args"]]))
        elif m == "Runtime.exceptionThrown":
            problems.append("exception: %s" % p["exceptionDetails"].get("text"))
        elif m == "Log.entryAdded" and p["entry"]["level"] in ("error", "warning"):
            problems.append("log %s: %s" % (p["entry"]["level"], p["entry"]["text"]))
        elif m == "Network.requestWillBeSent" and p["request"]["url"] != url:
            problems.append("fetched: %s" % p["request"]["url"])
    if result["scripts"]:
        problems.append("the page holds %d scripts" % result["scripts"])
    if result["links"] != result["sections"]:
        problems.append("%d contents links for %d sections" % (result["links"], result["sections"]))
    for k, f in enumerate(result["figures"], 1):
        name = f.get("id") or "figure %d" % k
        if not f["svg"]:
            problems.append("%s: no inline svg (%s)" % (name, f["caption"][:60]))
            continue
        if not f["title"]:
            problems.append("%s: no <title> as first child" % name)
        if f["width"] < 200 or f["height"] < 100:
            problems.append("%s: laid out at %.0fx%.0f" % (name, f["width"], f["height"]))
        if f["shapes"] < 10:
            problems.append("%s: only %d shapes drawn" % (name, f["shapes"]))
        for part in f["parts"]:
            if part["drawn"] and part["width"] <= 0 and part["height"] <= 0:
                problems.append("%s: part %s has no extent" % (name, part["role"]))
        if not any(p["role"] == "x-axis" for p in f["parts"]):
            problems.append("%s: no x axis" % name)
        small = [t for t in f["texts"] if t["size"] < SMALLEST_TEXT_PX - 0.01]
        if small:
            problems.append("%s: %d texts below %g px, the smallest %r at %.1f px"
                            % (name, len(small), SMALLEST_TEXT_PX, small[0]["text"],
                               min(t["size"] for t in small)))
        if abs(f["width"] - f["column"]) > 2:
            problems.append("%s: %.0f px wide in a text column of %d px" % (name, f["width"], f["column"]))
    # No figure of the page draws what another draws.
    seen = {}
    for k, f in enumerate(result["figures"], 1):
        if not f["svg"]:
            continue
        if f["drawing"] in seen:
            problems.append("%s draws the same as %s" % (f["id"], seen[f["drawing"]]))
        seen.setdefault(f["drawing"], f["id"])
    return problems


def print_problems(figures):
    """Figures as laid out for print on A4: each fits the page's width and
    height and is kept whole on one page."""
    problems = []
    for k, f in enumerate(figures, 1):
        if f["svg"] > PRINT_WIDTH + 1 or f["width"] > PRINT_WIDTH + 1:
            problems.append("print: figure %d is %.0f px wide, the A4 page %.0f px" % (k, f["width"], PRINT_WIDTH))
        if f["height"] > PRINT_HEIGHT:
            problems.append("print: figure %d is %.0f px high, the A4 page %.0f px" % (k, f["height"], PRINT_HEIGHT))
        if f["breaks"] not in ("avoid", "avoid-page"):
            problems.append("print: figure %d may be cut by a page break (break-inside: %s)" % (k, f["breaks"]))
    return problems


def inspect_page(page, out, chromium="chromium", min_figures=1):
    """Loads `page` in headless Chromium, leaves a full-page screenshot in
    `out`/report.png and returns (what the page holds, the problems found)."""
    url = pathlib.Path(page).resolve().as_uri()
    with Chromium(chromium) as browser:
        for domain in ("Page", "Runtime", "Log", "Network"):
            browser.call(domain + ".enable")
        browser.call("Emulation.setDeviceMetricsOverride", width=1280, height=900, deviceScaleFactor=1, mobile=False)
        browser.call("Page.navigate", url=url)
        browser.wait_for("Page.loadEventFired")
        reply = browser.call("Runtime.evaluate", expression=INSPECT, returnByValue=True)
        if "exceptionDetails" in reply:
            return None, ["the page could not be inspected: %s" % reply["exceptionDetails"]]
        result = reply["result"]["value"]
        # The whole page in one image, for a person to look at.
        browser.call("Emulation.setDeviceMetricsOverride", width=1280, height=min(int(result["height"]), 16000),
                     deviceScaleFactor=1, mobile=False)
        shot = browser.call("Page.captureScreenshot", format="png", captureBeyondViewport=True)
        (pathlib.Path(out) / "report.png").write_bytes(base64.b64decode(shot["data"]))
        # The page as printed on A4: laid out at the page's width for print.
        browser.call("Emulation.setEmulatedMedia", media="print")
        browser.call("Emulation.setDeviceMetricsOverride", width=int(PRINT_WIDTH), height=int(PRINT_HEIGHT),
                     deviceScaleFactor=1, mobile=False)
        printed = browser.call("Runtime.evaluate", expression=PRINTED, returnByValue=True)["result"]["value"]
        events = list(browser.events)
    problems = problems_in(result, events, url) + print_problems(printed)
    if len(result["figures"]) < min_figures:
        problems.append("%d figures, expected at least %d" % (len(result["figures"]), min_figures))
    return result, problems


def show(problems):
    for p in problems[:40]:
        print("PROBLEM:", p)
    if len(problems) > 40:
        print("... and %d problems more" % (len(problems) - 40))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--render", help="the tool that writes a report from a document")
    parser.add_argument("--document")
    parser.add_argument("--report", help="a report already written")
    parser.add_argument("--out", required=True, help="folder for the page and its screenshot")
    parser.add_argument("--min-figures", type=int, default=1)
    parser.add_argument("--chromium", default=os.environ.get("CHROMIUM", "chromium"))
    args = parser.parse_args()

    if shutil.which(args.chromium) is None:
        print("Chromium (%s) is not installed: apt-get install -y chromium" % args.chromium)
        return 1
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    page = out / "report.html"
    if args.report:
        shutil.copyfile(args.report, page)
    else:
        subprocess.run([args.render, args.document, str(page), "5 Jun 2024"], check=True)
    result, problems = inspect_page(page, out, args.chromium, args.min_figures)
    if result:
        print("%d sections, %d figures; page and screenshot in %s" % (result["sections"], len(result["figures"]), out))
    show(problems)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
