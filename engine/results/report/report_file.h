#pragma once

#include <nlohmann/json.hpp>

#include "engine/results/output_file.h"
#include "engine/results/report/report.h"

namespace ortolan::report {

// The file the HTML report goes to (--report=FILE.html).
class ReportFile : public OutputFile {
public:
    // Renders the report of `document` into the file and closes it; false
    // when it could not be rendered or written.
    bool write(const nlohmann::ordered_json& document, const ReportSettings& settings);
};

}  // namespace ortolan::report
