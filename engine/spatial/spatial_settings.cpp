/*
 * Turns one task card into a settings structure by searching the card for each keyword and reading
 * the value right after it, so keywords may come in any order. The small readers return nothing
 * for an absent keyword, which leaves the structure's default in place, and throw a
 * SpatialDataError for a value that is present but unusable. parseSpatialCard adds what spans the
 * whole card: the two required files, the ranges and the known words.
 */
#include "engine/spatial/spatial_settings.h"

#include <array>
#include <cmath>

#include "engine/core/freewk.h"
#include "engine/data/card_words.h"
#include "engine/spatial/spatial_data_error.h"

namespace ortolan {

namespace {

constexpr int32_t MAX_NX = 2000;
constexpr int32_t MAX_OCCASIONS = 10000;

// The messages are short enough for the detail line under the engine's
// message about a card's parameters.
[[noreturn]] void unusable(std::string_view key, const std::string& why) {
    // The key keeps its equals sign, giving for example "nx= must be a whole number from 1 to
    // 2000."
    throw SpatialDataError(std::string(key) + " must be " + why);
}

// The quoted text after `key`, or nothing when the key is not on the card.
std::optional<std::string> quoted(const Card& card, std::string_view key) {
    const int32_t at = findWord(card, key);
    // Columns count from 1, so 0 is free to mean that the keyword is absent.
    if (at == 0) return std::nullopt;
    std::array<char, Card::WIDTH> text;
    text.fill(' ');
    std::array<float, 1> x{};
    int32_t n = 0, len = 0;
    bool ok = false;
    // The first column after the keyword: "traps=" found at column 22 is decoded from column 28.
    int32_t icol = at + static_cast<int32_t>(key.size());
    DECODE(card, text, x, n, len, icol, ok);
    // A number in place of the quoted text shows as n != 0, and empty quotes as len < 1; both are
    // refused, so a returned name has at least one character.
    if (!ok || n != 0 || len < 1) unusable(key, "a file name in quotes.");
    return std::string(text.begin(), text.begin() + len);
}

// The number after `key`, or nothing when the key is not on the card.
std::optional<float> number(const Card& card, std::string_view key) {
    const int32_t at = findWord(card, key);
    if (at == 0) return std::nullopt;
    std::array<char, 1> text{};
    std::array<float, 1> x{};
    int32_t n = 0, len = 0;
    bool ok = false;
    int32_t icol = at + static_cast<int32_t>(key.size());
    DECODE(card, text, x, n, len, icol, ok);
    if (!ok || n != 1) unusable(key, "a number.");
    return x[0];
}

std::optional<int32_t> wholeNumber(const Card& card, std::string_view key, int32_t largest) {
    const std::optional<float> x = number(card, key);
    if (!x) return std::nullopt;
    // The range test is written as a negation so that a NaN fails it too. It comes before the
    // conversion to int32_t, which is undefined for values out of range. Both limits in use are
    // small enough for a float to hold exactly; for nx=, 2000 passes while 2001 and 2.5 do not.
    if (!(*x >= 1.0f && *x <= static_cast<float>(largest)) || *x != std::trunc(*x)) {
        unusable(key, "a whole number from 1 to " + std::to_string(largest) + ".");
    }
    return static_cast<int32_t>(*x);
}

// The word of letters after `key`, or nothing when the key is not on the card.
std::optional<std::string> word(const Card& card, std::string_view key) {
    const int32_t at = findWord(card, key);
    if (at == 0) return std::nullopt;
    std::string w;
    for (int32_t c = at + static_cast<int32_t>(key.size()); c <= Card::WIDTH; ++c) {
        const char ch = card(c);
        // Anything but a lower-case letter ends the word, so the result can be empty;
        // parseSpatialCard then refuses it as an unknown word.
        if (ch < 'a' || ch > 'z') break;
        w += ch;
    }
    return w;
}

}  // namespace

std::string_view detectorWord(Detector d) { return d == Detector::Proximity ? "proximity" : "multi"; }

SpatialSettings parseSpatialCard(const Card& card) {
    SpatialSettings s;
    const std::optional<std::string> traps = quoted(card, "traps=");
    const std::optional<std::string> captures = quoted(card, "captures=");
    // Both names are decoded before either is required, so an unusable captures= value is reported
    // ahead of a missing traps=.
    if (!traps) throw SpatialDataError("The card names no trap file: traps='FILE' is wanted.");
    if (!captures) throw SpatialDataError("The card names no capture file: captures='FILE' is wanted.");
    s.traps = *traps;
    s.captures = *captures;
    s.mask = quoted(card, "mask=");
    if (const std::optional<float> b = number(card, "buffer=")) {
        // The negated comparison catches NaN along with zero and negative distances; infinity
        // needs the second test.
        if (!(*b > 0.0f) || !std::isfinite(*b)) unusable("buffer=", "a distance in metres above 0.");
        s.buffer = *b;
    }
    if (const auto nx = wholeNumber(card, "nx=", MAX_NX)) s.nx = *nx;
    if (const auto t = wholeNumber(card, "occasions=", MAX_OCCASIONS)) s.occasions = *t;
    if (const std::optional<std::string> d = word(card, "detector=")) {
        if (*d == "multi") {
            s.detector = Detector::Multi;
        } else if (*d == "proximity") {
            s.detector = Detector::Proximity;
        } else {
            unusable("detector=", "multi or proximity.");
        }
    }
    if (const std::optional<std::string> f = word(card, "detection=")) {
        bool known = false;
        // The accepted spellings come from detectionFunctionWord, but a new function must also be
        // added to this list, and to the message below, to be selectable.
        for (DetectionFunction g :
             {DetectionFunction::HalfNormal, DetectionFunction::HazardRate, DetectionFunction::NegativeExponential}) {
            if (*f == detectionFunctionWord(g)) {
                s.detection = g;
                known = true;
            }
        }
        if (!known) unusable("detection=", "halfnormal, hazard or exponential.");
    }
    s.conditional = findWord(card, "conditional") != 0;
    s.profile = findWord(card, "profile") != 0;
    return s;
}

}  // namespace ortolan
