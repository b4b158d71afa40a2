#pragma once

#include <cstdint>
#include <string_view>

namespace ortolan {

class Listing;

inline constexpr int32_t WARNING = 1;
inline constexpr int32_t ERROR_ = 2;

// Writes numbered message NUM (1 to 20) into the listing with the prefix of
// level LVL (1 " **  Warning  **", 2 " ***  ERROR  ***") and its follow-up
// line, and counts the lines on the input page. STR is the text of messages
// 12, 13, 19 and 20, VALUE the number of messages 12 and 19, STR2 the second
// text of message 20. A number outside 1..20 writes only the follow-up line.
void ERRPRT(Listing& listing, int32_t NUM, int32_t LVL, std::string_view STR = {}, float VALUE = 0.0f,
            std::string_view STR2 = {});

// One more line under a message of fixed text, placed as a second line is
// (after 17 blanks), saying exactly what was wrong where the message alone
// would leave the reader guessing.
struct MessageDetail {
    std::string_view text;
};
void ERRPRT(Listing& listing, int32_t NUM, int32_t LVL, MessageDetail detail);

// A warning of its own, without a number: " **  Warning  ** " and the
// text on one line of the listing, noted as a message (number 0) so that
// the results document and the R package see it as they see the numbered
// ones.
void listingWarning(Listing& listing, std::string_view text);

}  // namespace ortolan
