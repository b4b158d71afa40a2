// Tests of the Fortran-style formatting module against texts rendered by
// gfortran 12, and of its defined results for arguments gfortran rejects.

#include "engine/core/fortran_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ortolan {
namespace {

// Kind of the gfortran variable that was printed: REAL(4) or REAL(8).
enum Kind { R4, R8 };

// The sign of a NaN is not printed, so -NAN8 still fits F3.1 as NaN, while -INF8 needs a fourth
// column for its sign and fills F3.1 with asterisks.
constexpr double NAN8 = std::numeric_limits<double>::quiet_NaN();
constexpr double INF8 = std::numeric_limits<double>::infinity();
constexpr float NAN4 = std::numeric_limits<float>::quiet_NaN();
constexpr float INF4 = std::numeric_limits<float>::infinity();
// Both ends of the REAL(8) range need a three-digit exponent. Under E12.3 the letter E then gives
// way to the exponent's sign: 0.494-323 and 0.180+309.
constexpr double DMIN = std::numeric_limits<double>::denorm_min();
constexpr double DMAX = std::numeric_limits<double>::max();
// The trailing underscore keeps these names apart from the INT64_MIN, INT64_MAX and INT32_MIN
// macros of <cstdint>, which the preprocessor would expand inside the declaration.
constexpr int64_t INT64_MIN_ = std::numeric_limits<int64_t>::min();
constexpr int64_t INT64_MAX_ = std::numeric_limits<int64_t>::max();
constexpr int32_t INT32_MIN_ = std::numeric_limits<int32_t>::min();

// "[" + text + "]", so that blanks show in failure messages.
std::string bracketed(const std::string& s) { return "[" + s + "]"; }

struct RealCase {
    // The zero before the point is dropped when the field is one column short: 0.5 is 0.5000 in
    // F6.4, .5000 in F5.4 and asterisks in F4.4.
    std::string_view descriptor;  // Fw.d, Ew.d, Ew.dEe or Gw.d
    // Decides the call for G alone; fmtF and fmtE get the widened double for either kind.
    Kind kind;
    double value;  // a REAL(4) value is stored widened, which is exact
    std::string_view expected;
};

// The expected texts were rendered by gfortran 12:
// print '(A,<descriptor>,A)', '[', x, ']' with x a variable of the kind given.
constexpr RealCase REAL_CASES[] = {
    {"F6.4", R8, 0.5, "0.5000"},
    {"F5.4", R8, 0.5, ".5000"},
    {"F4.4", R8, 0.5, "****"},
    {"F10.3", R8, -123.4567, "  -123.457"},
    {"F7.3", R8, 123.4567, "123.457"},
    {"F6.3", R8, 123.4567, "******"},
    {"F5.2", R8, 0.125, " 0.12"},
    {"F5.2", R8, 0.375, " 0.38"},
    {"F5.2", R8, 0.1250000001, " 0.13"},
    {"F4.1", R8, 0.35, " 0.3"},
    {"F3.0", R8, 2.5, " 2."},
    {"F3.0", R8, 3.5, " 4."},
    {"F3.0", R8, 0.5, " 0."},
    {"F4.0", R8, -0.5, " -0."},
    {"F4.0", R8, -1.5, " -2."},
    {"F5.2", R8, -0.001, "-0.00"},
    {"F4.2", R8, -0.001, "-.00"},
    {"F3.2", R8, -0.001, "***"},
    {"F3.2", R8, 0.001, ".00"},
    {"F5.2", R8, -0.0, "-0.00"},
    {"F5.1", R8, 0.0, "  0.0"},
    {"F3.1", R8, 0.0, "0.0"},
    {"F2.1", R8, 0.0, ".0"},
    {"F1.0", R8, 0.0, "*"},
    {"F2.0", R8, 0.0, "0."},
    {"F1.0", R8, 0.4, "*"},
    {"F2.0", R8, -0.4, "**"},
    {"F3.0", R8, -0.4, "-0."},
    {"F6.2", R8, 999.995, "******"},
    {"F6.2", R8, -99.995, "******"},
    {"F7.2", R8, -99.995, "-100.00"},
    {"F25.15", R8, 0.3333333333333333, "        0.333333333333333"},
    {"F40.15", R8, 1e20, "   100000000000000000000.000000000000000"},
    {"F30.1", R8, 1e25, "  10000000000000000905969664.0"},
    {"F20.12", R4, 0.1f, "      0.100000001490"},
    {"F30.20", R4, 0.1f, "        0.10000000149011611938"},
    {"F8.1", R8, NAN8, "     NaN"},
    {"F3.1", R8, -NAN8, "NaN"},
    {"F2.1", R8, NAN8, "**"},
    {"F8.1", R8, INF8, "Infinity"},
    {"F7.1", R8, INF8, "    Inf"},
    {"F3.1", R8, INF8, "Inf"},
    {"F2.1", R8, INF8, "**"},
    {"F9.1", R8, -INF8, "-Infinity"},
    {"F8.1", R8, -INF8, "    -Inf"},
    {"F4.1", R8, -INF8, "-Inf"},
    {"F3.1", R8, -INF8, "***"},
    {"E10.3", R8, 0.12345, " 0.123E+00"},
    {"E10.3", R8, 0.12355, " 0.124E+00"},
    {"E10.2", R8, 0.125, "  0.12E+00"},
    {"E10.2", R8, 0.375, "  0.38E+00"},
    {"E10.3", R8, 9.9995, " 0.100E+02"},
    {"E10.3", R8, -1234.5, "-0.123E+04"},
    {"E10.3", R8, 0.0, " 0.000E+00"},
    {"E9.3", R8, 0.0, "0.000E+00"},
    {"E8.3", R8, 0.0, ".000E+00"},
    {"E10.3", R8, -0.0, "-0.000E+00"},
    {"E5.1", R8, 1.0, "*****"},
    {"E6.1", R8, 1.0, ".1E+01"},
    {"E6.1", R8, -1.0, "******"},
    {"E7.1", R8, -1.0, "-.1E+01"},
    {"E10.3", R8, 1e100, " 0.100+101"},
    {"E10.3", R8, 1e-100, " 0.100E-99"},
    {"E9.3", R8, 1e100, "0.100+101"},
    {"E10.3E3", R8, 1e100, "0.100E+101"},
    {"E10.3E1", R8, 1e10, "**********"},
    {"E9.3E1", R8, -1e-9, "-0.100E-8"},
    {"E12.3E4", R8, 1e-300, " 0.100E-0299"},
    {"E12.3E2", R8, 1e-300, "************"},
    {"E12.3", R8, DMIN, "   0.494-323"},
    {"E12.3", R8, DMAX, "   0.180+309"},
    {"E25.17", R8, 0.1, "  0.10000000000000001E+00"},
    {"E14.6", R4, 0.1f, "  0.100000E+00"},
    {"E30.20", R4, 0.1f, "    0.10000000149011611938E+00"},
    {"E40.15", R8, -2.5e-7, "                  -0.250000000000000E-06"},
    {"E10.3", R8, NAN8, "       NaN"},
    {"E10.3", R8, -INF8, " -Infinity"},
    {"E4.1", R8, -INF8, "-Inf"},
    {"E3.1", R8, -INF8, "***"},
    {"G14.6", R8, 100.0, "   100.000    "},
    {"G9.3", R8, 0.000123, "0.123E-03"},
    {"G14.6", R8, -123.456789, "  -123.457    "},
    {"G14.6", R8, 999999.5, "  0.100000E+07"},
    {"G14.6", R8, 999999.4, "   999999.    "},
    {"G14.6", R8, 999998.5, "   999998.    "},
    {"G14.6", R8, 999999.4999999999, "   999999.    "},
    {"G14.6", R8, 0.0999999500000001, "  0.100000    "},
    {"G14.6", R8, 0.0999999499999999, "  0.999999E-01"},
    {"G14.6", R8, 0.09999995, "  0.100000    "},
    {"G14.6", R8, 0.0999999999, "  0.100000    "},
    {"G14.6", R8, 0.09999994, "  0.999999E-01"},
    {"G14.6", R8, 0.09999996, "  0.100000    "},
    {"G14.6", R8, 0.1, "  0.100000    "},
    // G computes its switch points in the kind of the value: 9.95 lands on one
    // as REAL(8) and as REAL(4), the REAL(4) value widened to REAL(8) does not.
    {"G10.2", R8, 9.95, "   10.    "},
    {"G10.2", R4, 9.95f, "   10.    "},
    {"G10.2", R8, 9.94999980926513671875, "   9.9    "},
    {"G10.2", R8, 99.5, "  0.10E+03"},
    {"G10.2", R8, 98.5, "   98.    "},
    {"G10.1", R8, 0.95, "    1.    "},
    {"G10.1", R8, 9.6, "   0.1E+02"},
    {"G10.1", R8, 0.094, "   0.9E-01"},
    {"G10.1", R8, 0.095, "   0.1    "},
    {"G10.1", R8, 0.25, "   0.2    "},
    {"G10.1", R8, 0.75, "   0.8    "},
    {"G14.6", R8, 0.0, "   0.00000    "},
    {"G14.6", R8, -0.0, "  -0.00000    "},
    {"G6.1", R8, 0.0, "0.    "},
    {"G5.1", R8, 0.0, "*****"},
    {"G14.6", R8, 1e100, "  0.100000+101"},
    {"G14.6", R8, 1e-100, "  0.100000E-99"},
    {"G14.6", R8, -1e6, " -0.100000E+07"},
    {"G5.1", R8, 1.0, "*****"},
    {"G6.1", R8, 1.0, "1.    "},
    {"G8.3", R8, 0.5, ".500    "},
    {"G8.3", R8, -0.5, "********"},
    {"G9.3", R8, -0.5, "-.500    "},
    {"G11.3", R4, 0.0123f, "  0.123E-01"},
    {"G11.3", R4, 12.34f, "   12.3    "},
    {"G11.3", R4, 999.6f, "  0.100E+04"},
    {"G11.3", R4, -1234.5f, " -0.123E+04"},
    {"G14.6", R4, 0.1f, "  0.100000    "},
    {"G16.8", R4, -123.456789f, "  -123.45679    "},
    {"G16.8", R8, 1e8, "  0.10000000E+09"},
    {"G25.15", R8, 0.1, "    0.100000000000000    "},
    {"G40.15", R8, -12345.678901234567, "                   -12345.6789012346    "},
    {"G10.3", R8, NAN8, "       NaN"},
    {"G10.3", R8, INF8, "  Infinity"},
    {"G10.3", R8, -INF8, " -Infinity"},
    {"G3.1", R8, NAN8, "NaN"},
    {"G2.1", R8, NAN8, "**"},
};

// Splits the descriptor into letter, width, digits and optional exponent width, then calls the
// matching formatter. E10.3E3 yields E, 10, 3 and 3; F6.4 yields F, 6 and 4 and leaves e
// untouched. A short match or an unknown letter returns a text that equals no expected value, so a
// mistyped row shows up as a failed comparison.
std::string renderReal(const RealCase& c) {
    char letter = 0;
    int w = 0;
    int d = 0;
    // -1 marks a descriptor without an exponent width, for which fmtE is called with three
    // arguments.
    int e = -1;
    // A string_view need not end in a null character, which sscanf relies on, hence the copy.
    const std::string descriptor(c.descriptor);
    if (std::sscanf(descriptor.c_str(), "%c%d.%dE%d", &letter, &w, &d, &e) < 3) return "bad descriptor";
    switch (letter) {
        case 'F': return fmtF(c.value, w, d);
        case 'E': return e < 0 ? fmtE(c.value, w, d) : fmtE(c.value, w, d, e);
        // The cast chooses the REAL(4) form of fmtG. Without it 9.95f would go in as the double
        // 9.94999980926513671875, and G10.2 would give 9.9 where the table has 10.
        case 'G': return c.kind == R4 ? fmtG(static_cast<float>(c.value), w, d) : fmtG(c.value, w, d);
        default: return "bad descriptor";
    }
}

TEST(FortranFormat, RealDescriptorsMatchGfortran) {
    for (const RealCase& c : REAL_CASES) {
        char value[64];
        // 17 significant digits tell any two doubles apart, which neighbours such as 999999.5 and
        // 999999.4999999999 need in a failure message. The longest such text is well below 64
        // characters.
        std::snprintf(value, sizeof value, "%.17g", c.value);
        SCOPED_TRACE(std::string(c.descriptor) + " of " + value + (c.kind == R4 ? " (REAL(4))" : " (REAL(8))"));
        // An R4 row must hold a number that a float represents exactly: 0.1f passes, a plain 0.1
        // would not, since the round trip through float gives about 0.1000000015. NaN is left out
        // because it does not compare equal to itself. ASSERT ends the whole test at a bad row, so
        // the rows after it are not tried.
        if (c.kind == R4 && !std::isnan(c.value)) {
            ASSERT_EQ(static_cast<double>(static_cast<float>(c.value)), c.value) << "table value is not a float";
        }
        EXPECT_EQ(bracketed(renderReal(c)), bracketed(std::string(c.expected)));
    }
}

// With Iw.m, m is the least number of digits, filled up with zeros, and the sign comes on top.
// Thus -7 under I5.3 is -007 behind one blank; under I3.3 it would need four columns and becomes
// asterisks.
struct IntegerCase {
    std::string_view descriptor;  // Iw or Iw.m
    // 64 bits wide to hold INT64_MIN_, whose sign and 19 digits fill I20 exactly.
    int64_t value;
    std::string_view expected;
};

// Rendered by gfortran 12 from an INTEGER(8) variable.
constexpr IntegerCase INTEGER_CASES[] = {
    {"I5", -12, "  -12"},
    {"I1", -1, "*"},
    {"I2", -1, "-1"},
    {"I2", 123, "**"},
    {"I4", 0, "   0"},
    {"I2.2", 3, "03"},
    {"I5.0", 0, "     "},
    {"I1.0", 0, " "},
    {"I5.3", 0, "  000"},
    {"I5.3", -7, " -007"},
    {"I3.3", -7, "***"},
    {"I20", INT64_MIN_, "-9223372036854775808"},
    {"I19", INT64_MAX_, "9223372036854775807"},
    {"I11", INT32_MIN_, "-2147483648"},
};

TEST(FortranFormat, IntegerDescriptorMatchesGfortran) {
    for (const IntegerCase& c : INTEGER_CASES) {
        int w = 0;
        // -1 stands for a descriptor without .m. Zero cannot, because I5.0 is a case of its own:
        // it prints the value 0 as five blanks, while I4 prints the digit.
        int m = -1;
        const std::string descriptor(c.descriptor);
        // sscanf returns 1 for I5 and 2 for I5.3, so one match is enough. After a return of 1, m
        // still holds -1 and the two-argument fmtI is called.
        ASSERT_GE(std::sscanf(descriptor.c_str(), "I%d.%d", &w, &m), 1) << descriptor;
        const std::string got = m < 0 ? fmtI(c.value, w) : fmtI(c.value, w, m);
        EXPECT_EQ(bracketed(got), bracketed(std::string(c.expected))) << descriptor << " of " << c.value;
    }
}

// Rendered by gfortran 12.
TEST(FortranFormat, LogicalDescriptorMatchesGfortran) {
    // The letter stands in the last column of the field, so width 5 puts four blanks before it.
    EXPECT_EQ(fmtL(true, 1), "T");
    EXPECT_EQ(fmtL(false, 5), "    F");
}

// Arguments that gfortran rejects at run time (E and G with d = 0, Iw.m
// with m > w) or that no descriptor allows give an empty string (for the
// width) or w asterisks; none may crash.
TEST(FortranFormat, UnusableArgumentsGiveDefinedResults) {
    // The calls run while the array below is built, so got already holds its result when the loop
    // starts; label is what identifies a failing row.
    struct Case {
        std::string label;
        std::string got;
        std::string expected;
    };
    // The bounds of the width are 1 and MAX_FIELD_WIDTH. The upper one is still usable: -0.500
    // takes 6 columns, so MAX_FIELD_WIDTH - 6 blanks come first, and one column more gives the
    // empty string. With a usable width, the largest int as d or e must end in asterisks just as
    // -1 or 0 does.
    const Case cases[] = {
        {"F0.3", fmtF(1.0, 0, 3), ""},
        {"I0", fmtI(1, 0), ""},
        {"E-5.1", fmtE(1.0, -5, 1), ""},
        {"G0.3", fmtG(1.0, 0, 3), ""},
        {"L0", fmtL(true, 0), ""},
        {"F above the widest field", fmtF(1.0, MAX_FIELD_WIDTH + 1, 2), ""},
        {"F widest field", fmtF(-0.5, MAX_FIELD_WIDTH, 3), std::string(MAX_FIELD_WIDTH - 6, ' ') + "-0.500"},
        {"F5.-1", fmtF(1.0, 5, -1), "*****"},
        {"F5.(huge)", fmtF(1.0, 5, std::numeric_limits<int>::max()), "*****"},
        {"E10.0", fmtE(1.0, 10, 0), "**********"},
        {"E10.3E0", fmtE(1.0, 10, 3, 0), "**********"},
        {"E10.3E(huge)", fmtE(1.0, 10, 3, std::numeric_limits<int>::max()), "**********"},
        {"G10.0", fmtG(1.0, 10, 0), "**********"},
        {"G10.0 of a float", fmtG(1.0f, 10, 0), "**********"},
        {"G4.(huge)", fmtG(1.0, 4, std::numeric_limits<int>::max()), "****"},
        {"I3.5", fmtI(7, 3, 5), "***"},
        {"I3.-1", fmtI(7, 3, -1), "***"},
    };
    for (const Case& c : cases) EXPECT_EQ(bracketed(c.got), bracketed(c.expected)) << c.label;
}

// Wraps a text so that a table row names the alternative of Item it means. A bare string literal
// is a pointer, and pointers convert to bool. The view does not own its characters; the rows use
// literals, which last for the whole run.
struct Text {
    std::string_view s;
};
using Item = std::variant<Text, int32_t, float, double, bool>;

// The C++ type of each item selects the form of output, so 1.0f and double{1.0} are different
// cases. No items give an empty record, but a single empty text gives one blank.
struct ListCase {
    std::vector<Item> items;
    std::string expected;
};

// Spells out the items for the failure message, each followed by a comma and a blank: int32_t 1
// and 0.5f become "1, 0.5_4, ".
std::string describe(const std::vector<Item>& items) {
    std::string out;
    for (const Item& item : items) {
        char buf[64];
        if (const auto* t = std::get_if<Text>(&item)) {
            out += "\"" + std::string(t->s) + "\"";
        } else if (const auto* i = std::get_if<int32_t>(&item)) {
            out += std::to_string(*i);
        } else if (const auto* f = std::get_if<float>(&item)) {
            // Nine significant digits identify a float, as 17 do a double. The suffixes _4 and _8
            // show the kind, which the digits alone would hide for a value like 0.5.
            std::snprintf(buf, sizeof buf, "%.9g_4", static_cast<double>(*f));
            out += buf;
        } else if (const auto* x = std::get_if<double>(&item)) {
            std::snprintf(buf, sizeof buf, "%.17g_8", *x);
            out += buf;
        } else {
            // Reached when the four other alternatives are ruled out, so bool is the one held. A
            // type added to Item needs its own branch above this, or std::get throws
            // std::bad_variant_access.
            out += std::get<bool>(item) ? ".true." : ".false.";
        }
        out += ", ";
    }
    return out;
}

// Checks the column layout of whole records. An int32_t takes 12 columns, a float 17, a double 26
// and a logical 2. A text gets one blank in front unless it follows another text: "abc", 1, "def"
// gives a blank, abc, 11 blanks, 1, a blank and def, whereas "abc", "def" gives abcdef behind one
// blank. The empty text follows the same rule, so between two integers it adds one column.
TEST(FortranFormat, ListDirectedRecordsMatchGfortran) {
    // The expected records were written by gfortran 12 (print *, items),
    // REAL(4) items from REAL(4) variables, REAL(8) items from REAL(8) ones.
    const ListCase cases[] = {
        {{}, ""},
        {{1.0f}, "   1.00000000    "},
        {{0.1f}, "  0.100000001    "},
        {{-0.1f}, " -0.100000001    "},
        {{0.0f, -0.0f}, "   0.00000000      -0.00000000    "},
        {{1e8f, 1e9f, 999999999.0f}, "   100000000.       1.00000000E+09   1.00000000E+09"},
        {{0.09999999f, 0.01f}, "   9.99999866E-02   9.99999978E-03"},
        {{1e-30f, 1e30f, 123456789.0f}, "   1.00000000E-30   1.00000002E+30   123456792.    "},
        {{NAN4, INF4, -INF4}, "              NaN         Infinity        -Infinity"},
        {{double{1.0}}, "   1.0000000000000000     "},
        {{double{0.1}}, "  0.10000000000000001     "},
        {{double{-0.1}}, " -0.10000000000000001     "},
        {{double{0.0}, double{-0.0}}, "   0.0000000000000000       -0.0000000000000000     "},
        {{double{1e15}, double{1e16}, double{1e17}},
         "   1000000000000000.0        10000000000000000.        1.0000000000000000E+017"},
        {{double{0.09999999999}, double{0.01}}, "   9.9999999990000005E-002   1.0000000000000000E-002"},
        {{double{1e-300}, double{1e300}, double{1e100}},
         "   1.0000000000000000E-300   1.0000000000000001E+300   1.0000000000000000E+100"},
        {{double{NAN8}, double{INF8}, double{-INF8}},
         "                       NaN                  Infinity                 -Infinity"},
        {{Text{"abc"}, Text{"def"}}, " abcdef"},
        {{Text{"abc"}, int32_t{1}, Text{"def"}}, " abc           1 def"},
        {{int32_t{1}, int32_t{2}, int32_t{-3}}, "           1           2          -3"},
        {{int32_t{2147483647}, int32_t{INT32_MIN_}}, "  2147483647 -2147483648"},
        {{Text{"x"}, 1.0f, Text{"y"}}, " x   1.00000000     y"},
        {{Text{"x"}, double{1.0}, Text{"y"}}, " x   1.0000000000000000      y"},
        {{true, false}, " T F"},
        {{Text{"a"}, true, Text{"b"}, false, int32_t{1}, true}, " a T b F           1 T"},
        {{Text{"log-likelihood = "}, -123.456f}, " log-likelihood =   -123.456001    "},
        {{Text{"log-likelihood = "}, double{-123.456}}, " log-likelihood =   -123.45600000000000     "},
        {{Text{""}}, " "},
        {{Text{""}, int32_t{1}}, "            1"},
        {{int32_t{1}, Text{""}}, "           1 "},
        {{int32_t{1}, Text{""}, int32_t{2}}, "           1            2"},
        {{Text{"upper log-likelihood = "}, -1234.5677f, double{0.5}, double{-2.5e-10}, 7.0f, int32_t{42}, double{3.0}},
         " upper log-likelihood =   -1234.56775      0.50000000000000000       -2.5000000000000002E-010   7.00000000   "
         "           42   3.0000000000000000     "},
    };
    for (const ListCase& c : cases) {
        // A record gathers its items in call order, so each case needs a new one; otherwise the
        // blank between two texts would depend on the case before.
        ListDirected record;
        for (const Item& item : c.items) {
            if (const auto* t = std::get_if<Text>(&item)) {
                record.text(t->s);
            } else if (const auto* i = std::get_if<int32_t>(&item)) {
                record.integer(*i);
            } else if (const auto* f = std::get_if<float>(&item)) {
                // Overload resolution keeps the kinds apart: 0.1f is written with nine significant
                // digits, 0.100000001, and the double 0.1 with 17. The change to exponent form
                // differs too: 1e8f is still fixed and 1e9f is not, while for doubles 1e16 is
                // fixed and 1e17 is not.
                record.real(*f);
            } else if (const auto* x = std::get_if<double>(&item)) {
                record.real(*x);
            } else {
                // Takes whatever the four tests above let through, so a new alternative of Item
                // needs a branch here as well as in describe.
                record.logical(std::get<bool>(item));
            }
        }
        EXPECT_EQ(bracketed(record.str()), bracketed(c.expected)) << "print *, " << describe(c.items);
    }
}

}  // namespace
}  // namespace ortolan
