#pragma once

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/results/report/report.h"

namespace ortolan::report {

// The file the HTML report goes to (--report=FILE.html). Like the results
// document it is created when the run starts, so that a name that cannot be
// written is known before the deck is read, and written once at the end.
class ReportFile {
public:
    ReportFile() = default;
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Creates or empties the file; false with the system's error number.
    bool open(const std::string& path, int& error);
    bool isOpen() const { return file_ != nullptr; }
    // Closes the file unwritten.
    void close();
    // Renders the report of `document` into the file and closes it; false
    // when it could not be rendered or written.
    bool write(const nlohmann::ordered_json& document, const ReportSettings& settings);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace ortolan::report
