#pragma once

#include <string_view>

namespace ortolan::report {

// The report's stylesheet, inline in the page. System fonts only; colours
// keep their meaning in grey (warnings and errors also carry a word and a
// border of their own).
constexpr std::string_view REPORT_STYLE = R"css(
:root { color-scheme: light; }
body { font-family: system-ui, sans-serif; margin: 0 auto; max-width: 60rem; padding: 1rem 1.5rem 3rem; color: #111; background: #fff; line-height: 1.45; }
header { border-bottom: 2px solid #111; margin-bottom: 1rem; }
h1 { font-size: 1.7rem; margin: 0.5rem 0 0.1rem; }
p.subtitle { margin: 0 0 0.4rem; color: #444; }
h2 { font-size: 1.3rem; margin: 2.2rem 0 0.3rem; border-bottom: 1px solid #999; }
h2 .task-title { display: block; font-size: 1rem; font-weight: normal; color: #333; }
dl.run { display: grid; grid-template-columns: max-content 1fr; gap: 0.1rem 1rem; margin: 0.5rem 0 1rem; }
dl.run dt { font-weight: bold; }
dl.run dd { margin: 0; font-family: ui-monospace, monospace; overflow-wrap: anywhere; }
nav ol { padding-left: 1.5rem; }
nav .count { font-size: 0.85rem; margin-left: 0.4rem; }
pre.card { background: #f2f2f2; border-left: 4px solid #666; padding: 0.3rem 0.6rem; white-space: pre-wrap; overflow-wrap: anywhere; margin: 0.3rem 0 0.8rem; }
aside.messages { border: 1px solid #bbb; padding: 0.3rem 0.7rem; margin: 0.5rem 0 0.8rem; font-size: 0.92rem; }
aside.messages h3 { font-size: 1rem; margin: 0.2rem 0; }
aside.messages ul { list-style: none; padding: 0; margin: 0; }
aside.messages li { margin: 0.3rem 0; padding: 0.2rem 0.4rem; border-left: 4px solid #999; }
li.warning, p.warning { border-left: 4px dashed #8a5a00; background: #fff4dc; }
p.warning { padding: 0.2rem 0.5rem; }
p.flag { border-left: 4px solid #a00000; background: #fde4e4; padding: 0.2rem 0.5rem; }
li.error { border-left: 6px solid #a00000; background: #fde4e4; font-weight: bold; }
.severity { text-transform: uppercase; font-size: 0.8rem; letter-spacing: 0.05em; }
p.ended { border: 3px solid #a00000; background: #fde4e4; padding: 0.5rem; font-weight: bold; }
.results { overflow-x: auto; }
table { border-collapse: collapse; margin: 0.6rem 0 1rem; font-size: 0.92rem; }
caption { text-align: left; font-weight: bold; padding-bottom: 0.2rem; }
th, td { border: 1px solid #bbb; padding: 0.15rem 0.5rem; vertical-align: top; }
th { background: #eee; }
tbody th { text-align: left; font-weight: normal; background: #f6f6f6; }
td.num, th.num { text-align: right; font-variant-numeric: tabular-nums; }
td.num { white-space: nowrap; }
tr.chosen td, tr.suggested td, tr.suggested th { font-weight: bold; background: #e4eef7; }
tr.not-performed td, tr.no-estimate td { color: #555; font-style: italic; }
tr.flagged td { background: #fde4e4; }
figure { margin: 1rem 0 1.6rem; }
figure svg { display: block; width: 100%; height: auto; }
figcaption { font-size: 0.95rem; margin-top: 0.3rem; }
figcaption .number { font-weight: bold; }
p.no-figure { font-style: italic; }
@page { size: A4; margin: 14mm 12mm; }
@media print {
  body { max-width: none; padding: 0; font-size: 10pt; }
  nav { break-after: page; }
  h2 { break-after: avoid-page; }
  table, figure { break-inside: avoid-page; }
  figure svg { max-height: 24cm; }
  .results { overflow: visible; }
  a { color: inherit; text-decoration: none; }
}
)css";

}  // namespace ortolan::report
