// Writes the HTML report of a results document:
//   render_report DOCUMENT.json REPORT.html [DATE]
// The report's browser tests render documents with it.

#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/results/report/report.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fputs("usage: render_report DOCUMENT.json REPORT.html [DATE]\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1]);
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        std::fprintf(stderr, "render_report: %s is not JSON\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << ortolan::report::renderReport(document, {argc == 4 ? argv[3] : ""});
    if (!out.flush()) {
        std::fprintf(stderr, "render_report: %s could not be written\n", argv[2]);
        return 1;
    }
    return 0;
}
