// Fuzzes the HTML report: arbitrary bytes read as a results document (when
// they are JSON at all) and rendered. Whatever the document holds, the
// report must be one whole page in which no text of the document becomes
// markup.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/results/report/report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto document = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    const std::string page = ortolan::report::renderReport(document, {"fuzz"});
    const std::string end = "</html>\n";
    if (page.rfind("<!DOCTYPE html>", 0) != 0 || page.size() < end.size() ||
        page.compare(page.size() - end.size(), end.size(), end) != 0) {
        std::abort();
    }
    // The page itself has no script and no element that could fetch.
    for (const char* markup : {"<script", "<img", "<iframe", "<link", "<object"}) {
        if (page.find(markup) != std::string::npos) std::abort();
    }
    return 0;
}
