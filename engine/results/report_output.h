#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/results/output_file.h"

namespace ortolan {

// The file the HTML report goes to (--report=FILE.html). The page is
// rendered by the report program (report_program.h), so that a run without
// a report loads no plotting library.
class ReportOutput : public OutputFile {
public:
    // Renders the report of `document`, showing `date`, into the file;
    // false, with the reason in `failure`, when it could not be rendered or
    // written.
    bool write(const nlohmann::ordered_json& document, const std::string& date, std::string& failure);
};

}  // namespace ortolan
