/*
 * Checks a field character by character while copying it into the spelling strtof reads, then lets
 * strtof do the rounding. Since the whole field must be consumed, blanks and trailing characters
 * are refused.
 */
#include "engine/core/number_field.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace ortolan {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSign(char c) { return c == '+' || c == '-'; }

}  // namespace

std::optional<float> convertNumberField(std::string_view field) {
    size_t k = 0;
    std::string normal;  // the same number in the form strtof reads
    if (k < field.size() && isSign(field[k])) normal += field[k++];

    size_t digits = 0;
    while (k < field.size() && isDigit(field[k])) {
        normal += field[k++];
        ++digits;
    }
    if (k < field.size() && field[k] == '.') {
        normal += field[k++];
        while (k < field.size() && isDigit(field[k])) {
            normal += field[k++];
            ++digits;
        }
    }
    // Digits on either side of the point will do: "5." and ".5" pass, "." and "+" do not.
    if (digits == 0) return std::nullopt;

    if (k < field.size()) {
        if (field[k] == 'e' || field[k] == 'd')
            ++k;
        else if (!isSign(field[k]))
            return std::nullopt;
        // The exponent letter is written here for all three forms: "15d2" becomes "15e2" and "1-3"
        // becomes "1e-3". Only lower-case letters are accepted.
        normal += 'e';
        if (k < field.size() && isSign(field[k])) normal += field[k++];
        size_t expDigits = 0;
        while (k < field.size() && isDigit(field[k])) {
            normal += field[k++];
            ++expDigits;
        }
        if (expDigits == 0 || k != field.size()) return std::nullopt;
    }

    const float value = std::strtof(normal.c_str(), nullptr);
    // "1e39" is beyond a 32-bit real and becomes infinite, so it is refused; a value too small is
    // not.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace ortolan
