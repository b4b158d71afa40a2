#include "engine/core/command_line.h"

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

}  // namespace

void readCommandLine(std::span<const std::string_view> args, Session& session) {
    for (std::string_view arg : args) {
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
}

}  // namespace ortolan
