#include "engine/core/command_line.h"

#include <string>

#include "engine/core/session.h"

namespace ortolan {

namespace {

constexpr size_t ARGUMENT_LENGTH = 64;  // characters of an argument examined
constexpr size_t FIELD_LENGTH = 80;     // the work field they are padded to
constexpr size_t NAME_LENGTH = 64;      // characters of a file name kept

// The file name after the two characters at `at`: the rest of the work
// field, cut to 64 characters, without its trailing blanks.
std::string nameAfter(const std::string& field, size_t at) {
    std::string name = field.substr(at + 2, NAME_LENGTH);
    const size_t last = name.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : name.substr(0, last + 1);
}

}  // namespace

void readCommandLine(std::span<const std::string_view> args, Session& session) {
    for (std::string_view arg : args) {
        std::string field(arg.substr(0, ARGUMENT_LENGTH));
        field.resize(FIELD_LENGTH, ' ');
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
