/*
 * A one-pass state machine over the columns of a card. parseList feeds characters to Parser::take
 * until a message comes back or the list has ended, and writes the message to the listing. Digits
 * build up value_, a dash or slash moves it into start_ or end_, and a comma, blank or "." closes
 * the item and hands it to the sink. Items go out at once, so those before an error have already
 * reached the sink when parseList returns false.
 */
#include "engine/data/list_syntax.h"

#include <algorithm>

#include "engine/core/card.h"
#include "engine/core/fortran_format.h"
#include "engine/core/listing.h"

namespace ortolan {

namespace {

// The kind of character last taken. A parser starts at Comma, so a list has to open with a digit.
enum class Previous { Digit, Comma, Dash, Slash };

// Digits beyond this make no occasion or coordinate; the value stops growing
// so that a long run of digits cannot overflow.
constexpr int32_t VALUE_CAP = 100000000;

std::string column(int32_t c) { return fmtI(c, 3); }

class Parser {
public:
    explicit Parser(const ListItemSink& sink) : sink_(sink) {}

    // Handles the character in column c; a message when the parse fails,
    // and done() when it ended normally.
    std::optional<std::string> take(char ch, int32_t c) {
        if (ch >= '0' && ch <= '9') {
            // The largest value before the cap is applied is 10 * 100000000 + 9, which still fits
            // in 32 bits.
            value_ = std::min(10 * value_ + (ch - '0'), VALUE_CAP);
            previous_ = Previous::Digit;
            return std::nullopt;
        }
        if (ch == ' ' || ch == '.') {
            // Set even when closeItem then fails; parseList looks at the failure first, so the
            // message still counts.
            ended_ = true;
            return closeItem(c);
        }
        if (ch == ',') return closeItem(c);
        if (ch == '-') {
            if (previous_ != Previous::Digit) return " The dash in col." + column(c) + " must be preceeded by a no.";
            start_ = value_;
            rangeOpen_ = true;
            previous_ = Previous::Dash;
            value_ = 0;
            return std::nullopt;
        }
        if (ch == '/') {
            if (previous_ != Previous::Digit) return std::string(" / must be preceeded by a number.       ");
            if (!rangeOpen_) return std::string(" / must be associated with n-m/i field. ");
            // In 2-10/4 the dash has put 2 in start_; here 10 becomes the end, and the 4 that
            // follows is read as the step.
            end_ = value_;
            stepPending_ = true;
            previous_ = Previous::Slash;
            value_ = 0;
            return std::nullopt;
        }
        return " The character '" + std::string(1, ch) + "' in col." + column(c) + " is illegal.";
    }

    bool done() const { return ended_; }

private:
    std::optional<std::string> closeItem(int32_t c) {
        // An item must end in a digit, which refuses an empty list, "3,,4" and "3-,".
        if (previous_ != Previous::Digit) return " The comma in col." + column(c) + " must be preceeded by a no.";
        ListItem item{value_, value_, 1, c};
        if (rangeOpen_) {
            item.first = start_;
            item.last = stepPending_ ? end_ : value_;
            item.step = stepPending_ ? value_ : 1;
            // Equal ends pass, so 5-5 is the single number 5.
            if (item.first > item.last) return " The field ending in col." + column(c) + " has numbers reversed.";
            // A step of 0 would never reach the end of the range.
            if (item.step < 1) return " The step ending in col." + column(c) + " must be at least 1.";
            rangeOpen_ = false;
            stepPending_ = false;
        }
        // A refusal leaves value_ and previous_ as they were, which does no harm because the parse
        // stops there.
        if (auto refusal = sink_(item)) return refusal;
        previous_ = Previous::Comma;
        value_ = 0;
        return std::nullopt;
    }

    // Held by reference, so the sink must outlive the parser.
    const ListItemSink& sink_;
    int32_t value_ = 0, start_ = 0, end_ = 0;
    Previous previous_ = Previous::Comma;
    bool rangeOpen_ = false, stepPending_ = false, ended_ = false;
};

}  // namespace

bool parseList(const Card& CARD, int32_t ICOL, Listing& listing, const ListItemSink& sink) {
    Parser parser(sink);
    const int32_t first = std::max(ICOL, 1);
    std::optional<std::string> failure;
    for (int32_t c = first; c <= Card::LINE && !failure && !parser.done(); ++c) failure = parser.take(CARD(c), c);
    // A list that runs through the last column without a blank or "." fails too, even after a
    // digit. The column named is the one past the end, or the starting column if that lies further
    // right.
    if (!failure && !parser.done()) {
        failure = " The comma in col." + column(std::max(first, Card::LINE + 1)) + " must be preceeded by a no.";
    }
    if (!failure) return true;
    listing.write(*failure);
    listing.LINES += 1;
    return false;
}

}  // namespace ortolan
