#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/results/output_file.h"

namespace ortolan {

// The program that renders the HTML report of a results document. The
// report's figures need a plotting library that the engine itself does not
// load: the engine hands the document to this program when a report is
// asked for.
inline constexpr const char* REPORT_PROGRAM = "ortolan-report";

// Where the report program is looked for: beside the running engine, then
// in the folder the programs are installed in, then along PATH.
std::string reportProgramPath();

// Runs the report program on `document` (on its standard input) and takes
// the page from its standard output; `date` is the date the page shows.
// The program starts with the signals a program normally has, whatever the
// engine's threads have blocked.
RenderedOutput renderWithReportProgram(const nlohmann::ordered_json& document, const std::string& date);

}  // namespace ortolan
