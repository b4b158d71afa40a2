#include "engine/data/record_format_field.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace ortolan {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSign(char c) { return c == '+' || c == '-'; }
bool isExponentLetter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// The largest power of ten that gfortran accepts, counted as the exponent
// written (or minus the scale factor) less the implied decimals; beyond it
// gfortran reports a bad value instead of an overflow or underflow.
constexpr int64_t LARGEST_POWER = 9999;

}  // namespace

std::optional<float> readRealField(std::string_view field, int32_t decimals, int32_t scale) {
    std::string t;
    t.reserve(field.size());
    for (char c : field)
        if (c != ' ') t += c;
    // A field of blanks, or of a lone sign, is a positive zero (gfortran
    // gives +0 for "-" but -0 for "-0").
    if (t.empty() || (t.size() == 1 && isSign(t[0]))) return 0.0f;

    size_t k = 0;
    const bool negative = t[k] == '-';
    if (isSign(t[k])) ++k;

    std::string mantissa;  // all digits, the decimal point taken out
    while (k < t.size() && isDigit(t[k])) mantissa += t[k++];
    bool point = false;
    int64_t fraction = 0;
    if (k < t.size() && t[k] == '.') {
        point = true;
        ++k;
        while (k < t.size() && isDigit(t[k])) {
            mantissa += t[k++];
            ++fraction;
        }
    }

    bool hasExponent = false;
    int64_t exponent = 0;
    if (k < t.size()) {
        if (isExponentLetter(t[k]))
            ++k;
        else if (!isSign(t[k]))
            return std::nullopt;
        bool expNegative = false;
        if (k < t.size() && isSign(t[k])) expNegative = t[k++] == '-';
        if (k >= t.size() || !isDigit(t[k])) return std::nullopt;
        while (k < t.size() && isDigit(t[k])) exponent = std::min(exponent * 10 + (t[k++] - '0'), 10 * LARGEST_POWER);
        if (k != t.size()) return std::nullopt;
        if (expNegative) exponent = -exponent;
        hasExponent = true;
    }

    const int64_t written = (hasExponent ? exponent : -int64_t{scale}) - (point ? 0 : int64_t{decimals});
    if (written > LARGEST_POWER || written < -LARGEST_POWER) return std::nullopt;

    const size_t firstNonZero = mantissa.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return negative ? -0.0f : 0.0f;

    const int64_t power = written - fraction;
    // Digits and a power of ten, with no decimal point, so that the
    // conversion is exact, correctly rounded and independent of the locale.
    const std::string normal = mantissa.substr(firstNonZero) + "e" + std::to_string(power);
    const float value = std::strtof(normal.c_str(), nullptr);
    return negative ? -value : value;
}

}  // namespace ortolan
