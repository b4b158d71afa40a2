// Fortran-style edit descriptors and list-directed output, rendered as
// gfortran 12 renders them.
//
// The decimal digits come from the C library's correctly rounded conversion
// (%.*f for F, %.*e with d - 1 digits after the point for E), which rounds
// the exact binary value to nearest with ties to even, as gfortran does
// under its default rounding mode; this module only lays the digits out.
// The choice between the fixed and the exponent form of G follows
// gfortran's own procedure: the magnitude is compared with the switch
// points 10**(k-1) * (1 - 0.5 * 10**(-d)), computed in the arithmetic of
// the value's kind, and a value that lands exactly on a computed switch
// point takes the upper range.

#include "engine/core/fortran_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace ortolan {

namespace {

bool widthOk(int w) { return w > 0 && w <= MAX_FIELD_WIDTH; }

std::string stars(int w) { return std::string(static_cast<size_t>(w), '*'); }

std::string rightAligned(const std::string& s, int w) {
    return std::string(static_cast<size_t>(w) - s.size(), ' ') + s;
}

// printf-style conversion of one double with a given precision.
std::string cFormat(const char* format, int precision, double v) {
    const int n = std::snprintf(nullptr, 0, format, precision, v);
    std::string s(static_cast<size_t>(n), '\0');
    std::snprintf(s.data(), s.size() + 1, format, precision, v);
    return s;
}

// NaN, Inf or Infinity, right-aligned; the sign of a NaN is not shown.
std::string nonFinite(double v, int w) {
    if (w < 3) return stars(w);
    if (std::isnan(v)) return rightAligned("NaN", w);
    if (!std::signbit(v)) return rightAligned(w >= 8 ? "Infinity" : "Inf", w);
    if (w == 3) return stars(w);
    return rightAligned(w >= 9 ? "-Infinity" : "-Inf", w);
}

// Fw.d of a finite value, 0 <= d < w.
std::string fixedForm(double v, int w, int d) {
    const bool negative = std::signbit(v);
    const std::string digits = cFormat("%.*f", d, std::fabs(v));
    const size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);

    // The zero before the point is optional, except with no decimals.
    if (whole == "0" && d > 0) whole.clear();
    size_t length = (negative ? 1 : 0) + whole.size() + 1 + fraction.size();
    if (whole.empty() && length < static_cast<size_t>(w)) {
        whole = "0";
        ++length;
    }
    if (length > static_cast<size_t>(w)) return stars(w);
    return rightAligned((negative ? "-" : "") + whole + "." + fraction, w);
}

// Exponent form of a finite value with `digits` significant digits, 1 <=
// digits < w. With onePoint false it is 0.ddd (Ew.d, the zero optional);
// with onePoint true d.ddd (the 1P scaling of list-directed output).
// expDigits < 0 means no Ee: two exponent digits after "E", or three with
// the "E" dropped, or asterisks beyond 999.
std::string exponentForm(double v, int w, int digits, int expDigits, bool onePoint) {
    const bool negative = std::signbit(v);
    const std::string s = cFormat("%.*e", digits - 1, std::fabs(v));
    const size_t mark = s.find('e');
    std::string mantissa = s.substr(0, 1) + (mark > 1 ? s.substr(2, mark - 2) : "");
    int exponent = std::atoi(s.c_str() + mark + 1);
    if (!onePoint && v != 0.0) ++exponent;

    const int magnitude = std::abs(exponent);
    const std::string magnitudeText = std::to_string(magnitude);
    const char expSign = exponent < 0 ? '-' : '+';
    std::string exponentText;
    if (expDigits < 0) {
        if (magnitude <= 99) {
            exponentText = std::string("E") + expSign + (magnitude < 10 ? "0" : "") + magnitudeText;
        } else if (magnitude <= 999) {
            exponentText = expSign + magnitudeText;
        } else {
            return stars(w);
        }
    } else {
        if (magnitudeText.size() > static_cast<size_t>(expDigits)) return stars(w);
        exponentText = std::string("E") + expSign +
                       std::string(static_cast<size_t>(expDigits) - magnitudeText.size(), '0') + magnitudeText;
    }

    std::string body = onePoint ? mantissa.substr(0, 1) + "." + mantissa.substr(1) : "." + mantissa;
    size_t length = (negative ? 1 : 0) + body.size() + exponentText.size();
    if (!onePoint && length < static_cast<size_t>(w)) {
        body = "0" + body;
        ++length;
    }
    if (length > static_cast<size_t>(w)) return stars(w);
    return rightAligned((negative ? "-" : "") + body + exponentText, w);
}

// 10**n in the arithmetic of T, formed by repeated multiplication; a
// negative power is the reciprocal taken in double and stored as T.
template <class T>
T tenPower(int n) {
    T r = 1;
    for (int i = 0; i < std::abs(n); ++i) r *= 10;
    return n >= 0 ? r : static_cast<T>(1.0 / r);
}

// Gw.d (Gw.dEe when expDigits > 0) of a value of kind T, 1 <= d < w.
// onePoint selects the 1P exponent form of list-directed output.
template <class T>
std::string generalForm(T v, int w, int d, int expDigits, bool onePoint) {
    static_assert(std::is_floating_point_v<T>);
    if (!std::isfinite(v)) return nonFinite(v, w);
    const T m = std::signbit(v) ? -v : v;

    // Values below 0.1 - 0.05 * 10**(-d) or from 10**d - 0.5 up take the
    // exponent form.
    const T r = 0.5;
    const T expD = tenPower<T>(d);
    const T rSc = 1 - r / expD;
    const T lowest = static_cast<T>(0.1 * rSc);
    if (m > 0 && (m < lowest || r >= expD - m)) return exponentForm(v, w, d, expDigits, onePoint);

    // Binary search for the number of integer digits k (mid - 1 below,
    // mid itself on a switch point) among the ranges 10**(k-1) * rSc.
    int low = 0;
    int high = d + 1;
    int lbound = 0;
    int ubound = d + 1;
    int mid = 0;
    while (low <= high) {
        mid = (low + high) / 2;
        const T temp = tenPower<T>(mid - 1) * rSc;
        if (m < temp) {
            ubound = mid;
            if (ubound == lbound + 1) break;
            high = mid - 1;
        } else if (m > temp) {
            lbound = mid;
            if (ubound == lbound + 1) {
                ++mid;
                break;
            }
            low = mid + 1;
        } else {
            ++mid;
            break;
        }
    }

    int blanks = expDigits <= 0 ? 4 : expDigits + 2;
    if (blanks >= w) blanks = w - 1;
    const int decimals = m == 0 ? d - 1 : d + 1 - mid;
    const std::string fixed = fixedForm(static_cast<double>(v), w - blanks, decimals);
    if (fixed.front() == '*') return stars(w);
    return fixed + std::string(static_cast<size_t>(blanks), ' ');
}

template <class T>
std::string fmtGOfKind(T v, int w, int d) {
    if (!widthOk(w)) return "";
    if (d <= 0 || d >= w) return stars(w);
    return generalForm(v, w, d, -1, false);
}

}  // namespace

std::string fmtI(int64_t v, int w, int m) {
    if (!widthOk(w)) return "";
    if (m < 0 || m > w) return stars(w);
    if (v == 0 && m == 0) return std::string(static_cast<size_t>(w), ' ');
    const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < static_cast<size_t>(m)) digits.insert(0, static_cast<size_t>(m) - digits.size(), '0');
    if (v < 0) digits.insert(0, 1, '-');
    if (digits.size() > static_cast<size_t>(w)) return stars(w);
    return rightAligned(digits, w);
}

std::string fmtI(int64_t v, int w) { return fmtI(v, w, 1); }

std::string fmtF(double v, int w, int d) {
    if (!widthOk(w)) return "";
    if (!std::isfinite(v)) return nonFinite(v, w);
    if (d < 0 || d >= w) return stars(w);
    return fixedForm(v, w, d);
}

std::string fmtE(double v, int w, int d, int e) {
    if (!widthOk(w)) return "";
    if (!std::isfinite(v)) return nonFinite(v, w);
    if (d <= 0 || d >= w || e < 1 || e >= w) return stars(w);
    return exponentForm(v, w, d, e, false);
}

std::string fmtE(double v, int w, int d) {
    if (!widthOk(w)) return "";
    if (!std::isfinite(v)) return nonFinite(v, w);
    if (d <= 0 || d >= w) return stars(w);
    return exponentForm(v, w, d, -1, false);
}

std::string fmtG(double v, int w, int d) { return fmtGOfKind(v, w, d); }

std::string fmtG(float v, int w, int d) { return fmtGOfKind(v, w, d); }

std::string fmtL(bool v, int w) {
    if (!widthOk(w)) return "";
    return std::string(static_cast<size_t>(w) - 1, ' ') + (v ? 'T' : 'F');
}

void ListDirected::separate(bool isText) {
    // The first item follows the record's leading blank; a text directly
    // after a text is not separated.
    if (record_.empty() || !isText || !lastWasText_) record_ += ' ';
    lastWasText_ = isText;
}

ListDirected& ListDirected::text(std::string_view s) {
    separate(true);
    record_ += s;
    return *this;
}

ListDirected& ListDirected::integer(int32_t v) {
    separate(false);
    record_ += fmtI(v, 11);
    return *this;
}

ListDirected& ListDirected::real(float v) {
    separate(false);
    record_ += generalForm(v, 16, 9, 2, true);
    return *this;
}

ListDirected& ListDirected::real(double v) {
    separate(false);
    record_ += generalForm(v, 25, 17, 3, true);
    return *this;
}

ListDirected& ListDirected::logical(bool v) {
    separate(false);
    record_ += v ? 'T' : 'F';
    return *this;
}

}  // namespace ortolan
