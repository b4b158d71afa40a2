/*
 * Words the message for an over-long line, taking the limit from MAX_LINE_BYTES so that text and
 * limit agree.
 */
#include "engine/core/line_limit.h"

namespace ortolan {

std::string lineTooLong(std::string_view source, int64_t line) {
    return "line " + std::to_string(line) + " of " + std::string(source) + " is longer than " +
           std::to_string(MAX_LINE_BYTES) + " bytes";
}

}  // namespace ortolan
