#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ortolan {

// Converts one real field of formatted input (F, E, D and G editing) as
// Fortran reads it with blanks ignored: blanks anywhere in the field are
// dropped and an all-blank field is 0; then an optional sign, digits with an
// optional decimal point, and an optional exponent written as E or D (either
// case) followed by an optionally signed integer, or as a sign followed by
// an integer. Each part may be missing, as gfortran allows: "+", "." and
// "E5" read as 0. Without a decimal point the last `decimals` digits are
// decimals. Without an exponent the value is multiplied by 10^-scale (the
// kP scale factor); a field with an exponent is not scaled. The result is
// the 32-bit real nearest to the exact decimal value (infinity beyond the
// largest, as gfortran gives). Returns nothing for a field with any other
// character or form ("1.2.3", "1-2-3", "1e", "1,5", "inf"), and, as
// gfortran, when the exponent less the implied decimals (or, without an
// exponent, minus the scale factor less the implied decimals) lies beyond
// +-9999.
//
// It differs from the card scanner's convertNumberField, which reads a
// field without blanks, implied decimals or scale factor, needs digits, and
// refuses an overflow.
std::optional<float> readRealField(std::string_view field, int32_t decimals, int32_t scale);

}  // namespace ortolan
