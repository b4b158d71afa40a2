#include "engine/results/report/report_file.h"

#include <exception>
#include <string>

namespace ortolan::report {

bool ReportFile::write(const nlohmann::ordered_json& document, const ReportSettings& settings) {
    if (!isOpen()) return false;
    std::string page;
    try {
        page = renderReport(document, settings);
    } catch (const std::exception&) {
        close();  // no memory for the page: the run says the report is incomplete
        return false;
    }
    return writeAndClose(page);
}

}  // namespace ortolan::report
