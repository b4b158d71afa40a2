// ortolan-report: renders the HTML report of a results document that the
// engine wrote with --json (or hands over when it is run with --report).

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/dater.h"
#include "engine/results/output_file.h"
#include "engine/results/report/report.h"
#include "engine/version.h"

namespace {

// Printed through data() with fputs, which reads up to a terminating zero, so this must stay a
// view of a whole string literal.
constexpr std::string_view USAGE =
    "Usage: ortolan-report [--date=TEXT] DOCUMENT.json REPORT.html\n"
    "Renders the results document that \"ortolan --json=FILE\" wrote as one\n"
    "self-contained HTML page with figures, the page \"ortolan --report\" writes.\n"
    "\n"
    "  DOCUMENT.json  the results document; - reads it from standard input\n"
    "  REPORT.html    the page to write, replaced whole; - writes it to standard output\n"
    "  --date=TEXT    the date the page shows; default: today, or the date of\n"
    "                 SOURCE_DATE_EPOCH when it is set\n"
    "  --help         show this text\n"
    "  --version      show the program version\n";

// Returns the exit status, so a caller in main can report and leave in one statement.
int refuse(const std::string& reason) {
    std::fprintf(stderr, "ortolan-report: %s\n", reason.c_str());
    return 1;
}

// A page that goes to a file rather than to standard output.
class PageFile : public ortolan::OutputFile {
public:
    bool write(std::string_view page) { return writeAndClose(page); }
};

// Strips the blanks around the ten characters DATER fills in. A field of blanks only gives an
// empty string. With the first nonblank at 1 and the last at 8 the length taken is 8 - 1 + 1 = 8.
std::string today() {
    std::array<char, 10> date;
    ortolan::DATER(date);
    std::string text(date.begin(), date.end());
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> files;
    std::string date;
    bool dated = false;
    // Arguments act in the order given: --help ends the run at once, unless an unknown option
    // before it has already been refused.
    for (std::string_view arg : std::vector<std::string_view>(argv + 1, argv + argc)) {
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE.data(), stdout);
            return 0;
        }
        if (arg == "--version" || arg == "-V") {
            std::printf("ortolan-report %s\n", ortolan::PROGRAM_VERSION);
            return 0;
        }
        // The 7 is the length of "--date=". The flag is kept apart from the text so that an empty
        // --date= still counts as given and does not fall back to today's date. A repeated option
        // overwrites the earlier one.
        if (arg.starts_with("--date=")) {
            date = std::string(arg.substr(7));
            dated = true;
        } else if (arg.starts_with("--")) {
            return refuse("\"" + std::string(arg) + "\" is not an option; see ortolan-report --help");
        } else {
            // A lone "-" lands here because it does not start with two dashes, and so does any
            // other single-dash word except -h and -V.
            files.push_back(arg);
        }
    }
    if (files.size() != 2) return refuse("it takes a results document and a page to write; see ortolan-report --help");

    std::string text;
    if (files[0] == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in{std::string(files[0]), std::ios::binary};
        if (!in)
            return refuse("the results document '" + std::string(files[0]) +
                          "' could not be opened: " + std::strerror(errno));
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The false turns exceptions off, so malformed text comes back as a discarded value, tested
    // below. Valid JSON that is an array or a bare number is refused there too.
    const auto document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        return refuse("'" + std::string(files[0]) + "' is not a results document (no JSON object)");
    }

    std::string page;
    try {
        // The page is complete in memory before the output is opened, so a document that cannot be
        // rendered leaves an existing report as it was.
        page = ortolan::report::renderReport(document, {dated ? date : today()});
    } catch (const std::exception& e) {
        return refuse(std::string("the page could not be rendered: ") + e.what());
    }
    if (files[1] == "-") {
        // A short write may show up only when the buffer is emptied, hence the fflush in the test.
        if (std::fwrite(page.data(), 1, page.size(), stdout) != page.size() || std::fflush(stdout) != 0) {
            return refuse("the page could not be written to standard output");
        }
        return 0;
    }
    PageFile out;
    int error = 0;
    const std::string path(files[1]);
    if (!out.open(path, error)) return refuse("the page '" + path + "' could not be opened: " + std::strerror(error));
    if (!out.write(page)) return refuse("the page '" + path + "' could not be written completely");
    return 0;
}
