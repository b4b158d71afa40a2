#include "engine/results/report/report_file.h"

#include <cerrno>
#include <exception>

namespace ortolan::report {

ReportFile::~ReportFile() {
    if (file_ != nullptr) std::fclose(file_);
}

bool ReportFile::open(const std::string& path, int& error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        error = errno;
        return false;
    }
    return true;
}

void ReportFile::close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

bool ReportFile::write(const nlohmann::ordered_json& document, const ReportSettings& settings) {
    if (file_ == nullptr) return false;
    bool ok = true;
    try {
        const std::string page = renderReport(document, settings);
        ok = std::fwrite(page.data(), 1, page.size(), file_) == page.size();
    } catch (const std::exception&) {
        ok = false;  // no memory for the page: the run says the report is incomplete
    }
    ok = std::fflush(file_) == 0 && ok;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}

}  // namespace ortolan::report
