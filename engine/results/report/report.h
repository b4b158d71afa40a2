#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace ortolan::report {

struct ReportSettings {
    std::string date;  // shown in the header; the document's "date" when empty
};

// The HTML report of a run, rendered from its results document: one
// self-contained page (inline CSS and SVG figures, nothing fetched) with a
// header naming the deck, the date and the program version, a contents list
// linking each task, and one section per task with its tables, its figures
// and its messages beside them. Every text of the document is escaped; a
// document of any shape gives a page (what cannot be read is left out).
//
// Draws figures with PLplot: call from one thread at a time.
std::string renderReport(const nlohmann::ordered_json& document, const ReportSettings& settings);

}  // namespace ortolan::report
