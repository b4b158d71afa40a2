/*
 * Renders the page first and writes the file only once a page exists; a failed rendering closes
 * the output and hands on its reason.
 */
#include "engine/results/report_output.h"

#include "engine/results/report_program.h"

namespace ortolan {

bool ReportOutput::write(const nlohmann::ordered_json& document, const std::string& date, std::string& failure) {
    if (!isOpen()) return false;
    const RenderedReport rendered = renderWithReportProgram(document, date);
    if (!rendered.page) {
        failure = rendered.failure;
        close();
        return false;
    }
    return writeAndClose(*rendered.page);
}

}  // namespace ortolan
