#include "engine/core/command_line.h"

#include <charconv>
#include <string>

#include "engine/core/session.h"

namespace ortolan {

namespace {

// The file name after the two characters at `at`: the rest of the
// argument without its trailing blanks. Names are kept whole, however long:
// a name cut short would send the listing to another file than the one
// named.
std::string nameAfter(const std::string& field, size_t at) {
    std::string name = field.substr(at + 2);
    const size_t last = name.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : name.substr(0, last + 1);
}

// The text after "jobs=", "JOBS=" or "--jobs=" when the argument begins
// with one of them.
std::optional<std::string_view> workerCountText(std::string_view arg) {
    for (std::string_view key : {"jobs=", "JOBS=", "--jobs="}) {
        if (arg.starts_with(key)) return arg.substr(key.size());
    }
    return std::nullopt;
}

// Any other long option is taken whole: "--json=FILE" names the results
// document, "--report=FILE.html" the HTML report, "--progress" and
// "--quiet" choose the progress report (--quiet wins, wherever it stands).
// Others are left to the program (--help, --version) or ignored.
void readLongOption(std::string_view arg, Session& session) {
    constexpr std::string_view JSON = "--json=";
    constexpr std::string_view REPORT = "--report=";
    if (arg.starts_with(JSON)) session.jsonFile = std::string(arg.substr(JSON.size()));
    if (arg == "--quiet") session.progressMode = ProgressMode::Quiet;
    if (arg == "--progress" && session.progressMode != ProgressMode::Quiet) session.progressMode = ProgressMode::Lines;
    if (arg.starts_with(REPORT)) session.reportFile = std::string(arg.substr(REPORT.size()));
}

}  // namespace

std::optional<std::string> readCommandLine(std::span<const std::string_view> args, Session& session) {
    for (std::string_view arg : args) {
        if (const auto text = workerCountText(arg)) {
            int32_t workers = 0;
            const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), workers);
            if (error != std::errc() || end != text->data() + text->size() || workers < 1 ||
                workers > MOST_WORKERS) {
                return "\"" + std::string(arg) + "\": the number of workers must be a whole number from 1 to " +
                       std::to_string(MOST_WORKERS);
            }
            session.workers = workers;
            continue;
        }
        if (arg.starts_with("--")) {
            readLongOption(arg, session);
            continue;
        }
        const std::string field(arg);
        for (std::string_view key : {"I=", "i="}) {
            if (const size_t at = field.find(key); at != std::string::npos) session.INFILE = nameAfter(field, at);
        }
        for (std::string_view key : {"L=", "l=", "O=", "o="}) {
            if (const size_t at = field.find(key); at != std::string::npos) session.LSTFILE = nameAfter(field, at);
        }
        if (field.find("VERB") != std::string::npos || field.find("verb") != std::string::npos) {
            session.GENFLG = true;
        }
    }
    return std::nullopt;
}

}  // namespace ortolan
