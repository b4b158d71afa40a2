#include "engine/density/list_ends.h"

#include <algorithm>
#include <string>

#include "engine/core/card.h"
#include "engine/core/fortran_format.h"
#include "engine/core/listing.h"

namespace ortolan {

namespace {

enum class Previous { Digit, Comma, Dash, Slash };

// Digits beyond this make no coordinate; the value stops growing so that a
// long run of digits cannot overflow.
constexpr int32_t VALUE_CAP = 100000000;

class EndsParser {
public:
    explicit EndsParser(Listing& listing) : listing_(listing) {}

    // Handles the character in column c; false when the parse is over.
    bool take(char ch, int32_t c) {
        if (ch >= '0' && ch <= '9') {
            value_ = std::min(10 * value_ + (ch - '0'), VALUE_CAP);
            previous_ = Previous::Digit;
            return true;
        }
        if (ch == ' ' || ch == '.') {
            ended_ = true;
            return closeItem(c);
        }
        if (ch == ',') return closeItem(c);
        if (ch == '-') {
            if (previous_ != Previous::Digit) {
                return fail(" The dash in col." + fmtI(c, 3) + " must be preceeded by a no.");
            }
            start_ = value_;
            rangeOpen_ = true;
            previous_ = Previous::Dash;
            value_ = 0;
            return true;
        }
        if (ch == '/') {
            if (previous_ != Previous::Digit) return fail(" / must be preceeded by a number.       ");
            if (!rangeOpen_) return fail(" / must be associated with n-m/i field. ");
            end_ = value_;
            stepPending_ = true;
            previous_ = Previous::Slash;
            value_ = 0;
            return true;
        }
        return fail(" The character '" + std::string(1, ch) + "' in col." + fmtI(c, 3) + " is illegal.");
    }

    void unterminated(int32_t c) { fail(" The comma in col." + fmtI(c, 3) + " must be preceeded by a no."); }

    const ListEnds& ends() const { return ends_; }

private:
    bool closeItem(int32_t c) {
        if (previous_ != Previous::Digit) {
            return fail(" The comma in col." + fmtI(c, 3) + " must be preceeded by a no.");
        }
        if (!rangeOpen_) {
            append(value_, value_, 1);
        } else {
            int32_t end = value_;
            int32_t step = 1;
            if (stepPending_) {
                step = value_;
                end = end_;
            }
            if (start_ > end) return fail(" The field ending in col." + fmtI(c, 3) + " has numbers reversed.");
            if (step < 1) return fail(" The step ending in col." + fmtI(c, 3) + " must be at least 1.");
            const int32_t steps = (end - start_) / step;
            append(start_, start_ + steps * step, static_cast<int64_t>(steps) + 1);
            rangeOpen_ = false;
            stepPending_ = false;
        }
        previous_ = Previous::Comma;
        value_ = 0;
        return !ended_;
    }

    void append(int32_t first, int32_t last, int64_t count) {
        if (ends_.count == 0) ends_.first = first;
        ends_.last = last;
        ends_.count += count;
    }

    bool fail(const std::string& message) {
        listing_.write(message);
        listing_.LINES += 1;
        return false;
    }

    Listing& listing_;
    ListEnds ends_;
    int32_t value_ = 0, start_ = 0, end_ = 0;
    Previous previous_ = Previous::Comma;
    bool rangeOpen_ = false, stepPending_ = false, ended_ = false;
};

}  // namespace

ListEnds readListEnds(const Card& CARD, int32_t ICOL, Listing& listing) {
    EndsParser parser(listing);
    const int32_t first = std::max(ICOL, 1);
    for (int32_t c = first; c <= Card::LINE; ++c) {
        if (!parser.take(CARD(c), c)) return parser.ends();
    }
    parser.unterminated(std::max(first, Card::LINE + 1));
    return parser.ends();
}

}  // namespace ortolan
