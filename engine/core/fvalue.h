#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ortolan {

struct Card;
class Listing;
struct Session;

// Value a parameter takes when it is given as a quoted text instead of a
// number; callers treat it as "not given as a number".
inline constexpr float QUOTED_VALUE = -9999.0f;

// The value of the parameter KEY (such as "occasions=") on the current card.
// Absent keyword: DEFAULT, with message 12 (a warning naming the value
// assumed). A quoted text instead of a number: QUOTED_VALUE, the text in TXT.
// A value that cannot be read: message 13 and DEFAULT. Nothing after the
// keyword: DEFAULT. The scan leaves the session's ICOL after the value.
float FVALUE(Session& session, std::string_view KEY, float DEFAULT, std::span<char> TXT);
// The same on a card other than the current one (a task card read again
// after the cards that followed it): messages go to `listing`, and the scan
// leaves ICOL after the value.
float FVALUE(const Card& CARD, Listing& listing, int32_t& ICOL, std::string_view KEY, float DEFAULT,
             std::span<char> TXT);

}  // namespace ortolan
