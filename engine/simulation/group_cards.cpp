#include "engine/simulation/group_cards.h"

#include <array>
#include <span>
#include <string_view>

#include "engine/core/conversions.h"
#include "engine/core/freewk.h"
#include "engine/core/text_search.h"

namespace ortolan {

namespace {

constexpr std::string_view kSeparators = " ,&";
constexpr std::string_view kBetaOpen = "beta(";
// Numbers on a plain group card; the scanner holds every number a card can
// carry (one per two columns).
constexpr size_t kMostNumbersOnPlainCard = 20;
constexpr size_t kMostNumbersOnCard = Card::WIDTH / 2;

constexpr int32_t kIncorrect = 4;   // "Parameters on above card incorrectly specified."
constexpr int32_t kDimensions = 5;  // "Program dimensions exceeded.  see users manual."
constexpr int32_t kDisagrees = 6;   // "Parameter specification disagrees with that specified above."

bool isBetaForm(const Card& card) { return MINDEX(card.view(), 1, Card::WIDTH, "beta") != 0; }

CardReading endWith(CardReading reading, int32_t message) {
    reading.messages.push_back(message);
    reading.ended = true;
    return reading;
}

// One number from column col; false when none can be read there.
bool readNumber(const Card& card, int32_t& col, float& value) {
    std::array<char, 1> text{};
    std::array<float, 1> x{};
    int32_t n = 0, len = 0;
    bool ok = false;
    DECODE(card, text, x, n, len, col, ok);
    if (!ok || n != 1) return false;
    value = x[0];
    return true;
}

// All numbers from column col to the end of the card; false on a scan failure.
bool readAllNumbers(const Card& card, int32_t col, std::vector<float>& values) {
    std::array<char, 80> text{};
    std::array<float, kMostNumbersOnCard> x{};
    int32_t n = 0, len = 0;
    bool ok = false;
    FREE1(card, text, x, n, len, col, ok);
    values.assign(x.begin(), x.begin() + n);
    return ok;
}

enum class Token { Read, Missing, Unreadable };

// The probability token at the next non-separator column: a single value p,
// giving the bounds (p, p), or "beta(" with four numbers and a closing ")",
// giving the whole record. The column moves past what was read.
Token readProbability(const Card& card, int32_t& col, BetaRecord& record) {
    const int32_t k = VERIFY(card.view(), col, Card::WIDTH, kSeparators);
    if (k == 0) return Token::Missing;
    if (k + static_cast<int32_t>(kBetaOpen.size()) - 1 <= Card::WIDTH &&
        card.columns(k, k + static_cast<int32_t>(kBetaOpen.size()) - 1) == kBetaOpen) {
        col = k + static_cast<int32_t>(kBetaOpen.size());
        std::array<float, 4> v{};
        for (float& value : v) {
            if (!readNumber(card, col, value)) return Token::Unreadable;
        }
        // The scanner has stepped over the character that ended the fourth
        // number, which is the ")" itself when it follows at once.
        const int32_t close = MINDEX(card.view(), col - 1, Card::WIDTH, ")");
        if (close == 0) return Token::Unreadable;
        record = {v[0], v[1], v[2], v[3]};
        col = close + 1;
        return Token::Read;
    }
    col = k;
    float p = 0.0f;
    if (!readNumber(card, col, p)) return Token::Unreadable;
    record.L = p;
    record.U = p;
    return Token::Read;
}

bool nothingFollows(const Card& card, int32_t col) {
    return col > Card::WIDTH || VERIFY(card.view(), col, Card::WIDTH, kSeparators) == 0;
}

}  // namespace

CardReading readGroupCard(const Card& card, int32_t SCOL, int32_t N, int32_t& NG, Array1<int32_t, SIM_MAX_GROUPS>& NS,
                          Array1<BetaRecord, SIM_MAX_GROUPS>& PAR) {
    CardReading reading;
    NG = 0;
    if (!isBetaForm(card)) {
        std::vector<float> x;
        if (!readAllNumbers(card, SCOL, x)) return endWith(reading, kIncorrect);
        if (x.size() % 2 != 0) reading.messages.push_back(kIncorrect);
        if (x.size() > kMostNumbersOnPlainCard) return endWith(reading, kDimensions);
        NG = static_cast<int32_t>(x.size() / 2);
        for (int32_t g = 1; g <= NG; ++g) {
            NS(g) = truncateToInt(x[2 * g - 2]);
            PAR(g).L = x[2 * g - 1];
            PAR(g).U = x[2 * g - 1];
        }
    } else {
        int32_t col = SCOL;
        for (;;) {
            NG += 1;
            float n = 0.0f;
            if (!readNumber(card, col, n)) return endWith(reading, kIncorrect);
            NS(NG) = truncateToInt(n);
            if (readProbability(card, col, PAR(NG)) != Token::Read) return endWith(reading, kIncorrect);
            if (nothingFollows(card, col)) break;
            if (NG >= SIM_MAX_GROUPS) return endWith(reading, kDimensions);
        }
    }
    int64_t total = 0;
    for (int32_t g = 1; g <= NG; ++g) total += NS(g);
    if (total != N) return endWith(reading, kDisagrees);
    return reading;
}

CardReading readTimeCard(const Card& card, int32_t SCOL, int32_t t, Array1<BetaRecord, SIM_MAX_OCCASIONS>& TPAR) {
    CardReading reading;
    if (!isBetaForm(card)) {
        std::vector<float> x;
        if (!readAllNumbers(card, SCOL, x)) return endWith(reading, kIncorrect);
        if (x.size() != static_cast<size_t>(t)) return endWith(reading, kDisagrees);
        for (int32_t j = 1; j <= t; ++j) {
            TPAR(j).L = x[j - 1];
            TPAR(j).U = x[j - 1];
        }
        return reading;
    }
    int32_t col = SCOL;
    for (int32_t j = 1; j <= t; ++j) {
        switch (readProbability(card, col, TPAR(j))) {
            case Token::Read: break;
            case Token::Missing: return endWith(reading, kDisagrees);
            case Token::Unreadable: return endWith(reading, kIncorrect);
        }
    }
    return reading;
}

}  // namespace ortolan
