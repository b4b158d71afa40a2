#pragma once

#include <string_view>

namespace ortolan::report {

// The report's stylesheet, inline in the page. System fonts only; colours
// keep their meaning in grey (warnings and errors also carry a word and a
// border of their own).
constexpr std::string_view REPORT_STYLE = R"css(
:root { color-scheme: light; }
body { font-family: system-ui, sans-serif; margin: 0 auto; max-width: 72rem; padding: 1rem 1.5rem 3rem; color: #111; background: #fff; line-height: 1.4; }
header { border-bottom: 2px solid #111; margin-bottom: 1rem; }
h1 { font-size: 1.6rem; margin: 0.5rem 0; }
h2 { font-size: 1.25rem; margin: 2rem 0 0.3rem; border-bottom: 1px solid #999; }
dl.run { display: grid; grid-template-columns: max-content 1fr; gap: 0.1rem 1rem; margin: 0.5rem 0 1rem; }
dl.run dt { font-weight: bold; }
dl.run dd { margin: 0; font-family: ui-monospace, monospace; overflow-wrap: anywhere; }
nav ol { padding-left: 1.5rem; }
nav .count { font-size: 0.85rem; margin-left: 0.4rem; }
pre.card { background: #f2f2f2; border-left: 4px solid #666; padding: 0.3rem 0.6rem; white-space: pre-wrap; overflow-wrap: anywhere; margin: 0.3rem 0 0.8rem; }
.task-body { display: grid; grid-template-columns: minmax(0, 1fr) 17rem; gap: 1.5rem; align-items: start; }
@media (max-width: 60rem) { .task-body { grid-template-columns: 1fr; } }
aside.messages { border: 1px solid #bbb; padding: 0.4rem 0.7rem; font-size: 0.9rem; }
aside.messages h3 { font-size: 1rem; margin: 0.2rem 0; }
aside.messages ul { list-style: none; padding: 0; margin: 0; }
aside.messages li { margin: 0.4rem 0; padding: 0.2rem 0.4rem; border-left: 4px solid #999; }
li.warning, p.warning { border-left: 4px dashed #8a5a00; background: #fff4dc; }
p.warning { padding: 0.2rem 0.5rem; }
li.error { border-left: 6px solid #a00000; background: #fde4e4; font-weight: bold; }
.severity { text-transform: uppercase; font-size: 0.8rem; letter-spacing: 0.05em; }
p.ended { border: 3px solid #a00000; background: #fde4e4; padding: 0.5rem; font-weight: bold; }
table { border-collapse: collapse; margin: 0.6rem 0 1rem; font-size: 0.92rem; }
caption { text-align: left; font-weight: bold; padding-bottom: 0.2rem; }
th, td { border: 1px solid #bbb; padding: 0.15rem 0.5rem; vertical-align: top; }
th { background: #eee; }
td.num, th.num { text-align: right; font-variant-numeric: tabular-nums; }
td.num { white-space: nowrap; }
tr.chosen td { font-weight: bold; background: #e4eef7; }
tr.not-performed td, tr.no-estimate td { color: #555; font-style: italic; }
figure { margin: 1rem 0 1.5rem; }
figure svg { display: block; width: 100%; max-width: 40rem; height: auto; }
figcaption { font-size: 0.9rem; margin-top: 0.3rem; }
p.no-figure { font-style: italic; }
@media print { nav { display: none; } .task-body { grid-template-columns: 1fr; } section { break-inside: avoid-page; } }
)css";

}  // namespace ortolan::report
