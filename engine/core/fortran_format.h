#pragma once

// Fortran-style rendering of numbers for the listing: the edit descriptors
// Iw, Iw.m, Fw.d, Ew.d, Ew.dEe, Gw.d and Lw, and list-directed output.
// Every function renders its value exactly as gfortran 12 does with the
// default rounding (nearest, ties to even on the exact binary value) and
// returns a string of exactly w characters: right-aligned, the zero before
// the decimal point only where the width leaves room, a leading "-" for
// every negative value (negative zero and values that round to zero
// included), w asterisks when the value does not fit, and "NaN", "Inf",
// "Infinity" (signed when negative) right-aligned for non-finite values.
//
// Arguments that gfortran rejects or that make no sense give a defined
// result instead of an error: w <= 0 or w > MAX_FIELD_WIDTH gives an empty
// string; d < 0, d = 0 for E and G (gfortran stops the run there), m > w
// for Iw.m, and e < 1 for Ew.dEe give w asterisks.

#include <cstdint>
#include <string>
#include <string_view>

namespace ortolan {

// Widest field rendered; a wider request returns an empty string.
inline constexpr int MAX_FIELD_WIDTH = 1000;

// Iw: the integer right-aligned in w columns.
std::string fmtI(int64_t v, int w);
// Iw.m: at least m digits, zero-padded (I2.2 of 3 is "03"); a zero with
// m = 0 is w blanks.
std::string fmtI(int64_t v, int w, int m);

// Fw.d: fixed point with d decimals. A 32-bit real widens to double
// exactly, so this serves both kinds.
std::string fmtF(double v, int w, int d);

// Ew.d: 0.ddddE+xx with d significant digits; an exponent beyond 99 drops
// the "E" (0.100+101), one beyond 999 gives asterisks.
std::string fmtE(double v, int w, int d);
// Ew.dEe: the exponent in e digits after "E" and its sign.
std::string fmtE(double v, int w, int d, int e);

// Gw.d: F(w-4).(d-k) followed by 4 blanks when the value rounded to d
// significant digits has k integer digits, 0 <= k <= d; Ew.d otherwise.
// gfortran decides between the two forms by comparisons made in the
// arithmetic of the value's own kind, so a 32-bit value near a switch point
// can take the other form than the same value widened to double (9.95 as a
// 32-bit real gives "10." in G10.2, as a 64-bit real "9.9"): use the float
// overload for 32-bit reals.
std::string fmtG(double v, int w, int d);
std::string fmtG(float v, int w, int d);

// Lw: w - 1 blanks and "T" or "F".
std::string fmtL(bool v, int w);

// One list-directed output record (print * or write(u,*)), built item by
// item. The record begins with a blank; every item after the first is
// preceded by a blank, except a text directly after a text, which follows
// without one. Items are rendered as gfortran does:
//   text     as given;
//   integer  32-bit, right-aligned in 11 columns;
//   real     32-bit: G16.9 with a 2-digit exponent, 64-bit: G25.17 with a
//            3-digit exponent; the exponent form has one digit before the
//            point (1.00000000E+10, 1.0000000000000000E-300);
//   logical  "T" or "F".
// A record with no items is empty. gfortran does not wrap list-directed
// records (checked to 330 columns on standard output, a named file and a
// scratch file), so the record is never split.
class ListDirected {
public:
    ListDirected& text(std::string_view s);
    ListDirected& integer(int32_t v);
    ListDirected& real(float v);
    ListDirected& real(double v);
    ListDirected& logical(bool v);
    const std::string& str() const { return record_; }

private:
    void separate(bool isText);

    std::string record_;
    bool lastWasText_ = false;
};

}  // namespace ortolan
