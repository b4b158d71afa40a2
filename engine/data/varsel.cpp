#include "engine/data/varsel.h"

#include <algorithm>
#include <string>

#include "engine/core/card.h"
#include "engine/core/fortran_format.h"
#include "engine/core/listing.h"

namespace ortolan {

namespace {

enum class Previous { Digit, Comma, Dash, Slash };

// Digits beyond this are not an occasion number; the value stops growing so
// that a long run of digits cannot overflow.
constexpr int32_t VALUE_CAP = 100000000;

class Parser {
public:
    Parser(OccasionList& list, int32_t maxOccasion, Listing& listing)
        : list_(list), maxOccasion_(maxOccasion), listing_(listing) {}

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
            if (previous_ != Previous::Digit) return fail(" The dash in col." + fmtI(c, 3) + " must be preceeded by a no.");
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

private:
    bool closeItem(int32_t c) {
        if (previous_ != Previous::Digit) return fail(" The comma in col." + fmtI(c, 3) + " must be preceeded by a no.");
        if (!rangeOpen_) {
            if (!append(value_, c)) return false;
        } else {
            int32_t end = value_;
            if (stepPending_) {
                step_ = value_;
                end = end_;
            }
            if (start_ > end) return fail(" The field ending in col." + fmtI(c, 3) + " has numbers reversed.");
            if (step_ < 1) return fail(" The step ending in col." + fmtI(c, 3) + " must be at least 1.");
            for (int32_t n = start_; n <= end; n += step_) {
                if (!append(n, c)) return false;
            }
            rangeOpen_ = false;
            stepPending_ = false;
            step_ = 1;
        }
        previous_ = Previous::Comma;
        value_ = 0;
        return !ended_;
    }

    bool append(int32_t occasion, int32_t c) {
        if (occasion < 1 || occasion > maxOccasion_) {
            return fail(" The occasion ending in col." + fmtI(c, 3) + " is not between 1 and" + fmtI(maxOccasion_, 3) +
                        ".");
        }
        if (list_.NSEL == MAX_OCCASIONS) {
            return fail(" The list ending in col." + fmtI(c, 3) + " has more than 18 occasions.");
        }
        list_.NSEL += 1;
        list_.OCCLST(list_.NSEL) = occasion;
        return true;
    }

    bool fail(const std::string& message) {
        listing_.write(message);
        listing_.LINES += 1;
        return false;
    }

    OccasionList& list_;
    const int32_t maxOccasion_;
    Listing& listing_;
    int32_t value_ = 0, start_ = 0, end_ = 0, step_ = 1;
    Previous previous_ = Previous::Comma;
    bool rangeOpen_ = false, stepPending_ = false, ended_ = false;
};

}  // namespace

void VARSEL(OccasionList& list, const Card& CARD, int32_t ICOL, int32_t maxOccasion, Listing& listing) {
    list.NSEL = 0;
    Parser parser(list, maxOccasion, listing);
    const int32_t first = std::max(ICOL, 1);
    for (int32_t c = first; c <= Card::LINE; ++c) {
        if (!parser.take(CARD(c), c)) return;
    }
    parser.unterminated(std::max(first, Card::LINE + 1));
}

}  // namespace ortolan
