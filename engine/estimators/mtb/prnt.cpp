#include "engine/estimators/mtb/prnt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"

namespace ortolan {

namespace {

constexpr float Z95 = 1.96f;
constexpr int32_t DATA_PER_LINE = 14;
constexpr int32_t CORRELATIONS_PER_LINE = 9;

std::string dashes(int n) { return std::string(static_cast<size_t>(n), '\xC4'); }

// Appends `text` at column `col` (columns counted after the carriage-control
// character, from 1).
void at(std::string& s, size_t col, const std::string& text) {
    s.resize(std::max(s.size(), col - 1), ' ');
    s += text;
}

// A labelled data line: the 5-character label and the values in I5, 14 to a
// line, continuation lines starting with 5 blanks.
void writeDataLine(ResultWriter& out, const std::string& label, int32_t count, auto value) {
    std::string record = " " + label;
    for (int32_t i = 1; i <= count; ++i) {
        record += fmtI(value(i), 5);
        if (i % DATA_PER_LINE == 0 || i == count) {
            out.line(record);
            record = " " + std::string(5, ' ');
        }
    }
}

std::string tableRule() {
    std::string s;
    at(s, 9, dashes(9));
    at(s, 21, dashes(8));
    at(s, 39, dashes(12));
    at(s, 54, dashes(26));
    return " " + s;
}

// Values of one correlation row or of the column numbers, 9 to a line after
// the 2-column lead, continuation lines starting with two blanks.
void writeNinePerLine(ResultWriter& out, const std::string& lead, int32_t count, auto field) {
    std::string record = " " + lead;
    for (int32_t j = 1; j <= count; ++j) {
        record += field(j);
        if (j % CORRELATIONS_PER_LINE == 0 || j == count) {
            out.line(record);
            record = " " + std::string(2, ' ');
        }
    }
}

}  // namespace

void PRNT(MtbWork& w, ResultWriter& out, const Title& /*title*/) {
    const int32_t t = w.IT;
    const int32_t n = t + 2;

    out.line("");
    out.line("");
    out.line(" Number of capture occasions = " + fmtI(t, 2));
    out.line("");
    writeDataLine(out, "   i=", t, [](int32_t i) { return i; });
    writeDataLine(out, "u(i)=", t, [&](int32_t i) { return truncateToInt(w.SU(i)); });
    writeDataLine(out, "m(i)=", t, [&](int32_t i) { return truncateToInt(w.SM(i)); });
    writeDataLine(out, "M(i)=", t + 1, [&](int32_t i) { return truncateToInt(w.BM(i)); });
    out.line("");
    out.line(" Results of estimation are:");

    w.PAR(n) = w.XN;
    for (int32_t k = 1; k <= n; ++k) w.COVMAT(k, k) = std::sqrt(std::fabs(w.COVMAT(k, k)));
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = i + 1; j <= n; ++j) {
            w.COVMAT(i, j) = w.COVMAT(i, j) / (w.COVMAT(i, i) * w.COVMAT(j, j));
            w.COVMAT(j, i) = w.COVMAT(i, j);
        }
    }

    out.line("");
    std::string heading1, heading2;
    at(heading1, 9, "Parameter");
    at(heading1, 21, "Standard");
    at(heading1, 39, "Coefficient");
    at(heading1, 54, "95 Percent Confidence");
    at(heading2, 9, "Estimate");
    at(heading2, 23, "Error");
    at(heading2, 39, "Of Variation");
    at(heading2, 59, "Interval");
    out.line(" " + heading1);
    out.line(" " + heading2);
    out.line(tableRule());

    const double z = Z95;
    const double mt = w.BM(t + 1);
    for (int32_t k = 1; k <= n; ++k) {
        const double est = w.PAR(k);
        const double se = w.COVMAT(k, k);
        const double cv = est >= static_cast<double>(0.0001f) ? se / est : 0.0;
        const std::string errors = "    " + fmtF(se, 7, 3) + std::string(11, ' ') + fmtF(cv, 8, 3) + std::string(7, ' ');
        if (k <= t) {
            const double c = std::exp(z * se / (est * (1.0 - est)));
            const double lower = est / (est + c * (1.0 - est));
            const double upper = est / (est + (1.0 - est) / c);
            out.line(" p(" + fmtI(k, 2, 2) + ")  " + fmtF(est, 9, 4) + errors + fmtF(lower, 9, 4) + " " +
                     fmtF(upper, 9, 4));
        } else if (k == t + 1) {
            const double c = std::exp(z * std::sqrt(std::log(1.0 + cv * cv)));
            out.line(" Theta  " + fmtF(est, 9, 4) + errors + fmtF(est / c, 9, 4) + " " + fmtF(est * c, 9, 4));
        } else {
            double lower = mt;
            double upper = mt;
            if (est != mt) {
                const double f0 = est - mt;
                const double c = std::exp(z * std::sqrt(std::log(1.0 + se * se / (f0 * f0))));
                lower = mt + f0 / c;
                upper = mt + f0 * c;
            }
            out.line(" N-hat  " + fmtI(truncateToInt(est), 9) + errors + fmtI(truncateToInt(lower), 9) + " " +
                     fmtI(truncateToInt(upper), 9));
        }
    }
    out.line(tableRule());

    if (t + 1 > 15) out.page();
    out.line("");
    out.line(" Sampling correlations of parameter estimates:");
    out.line("");
    writeNinePerLine(out, "  ", n, [](int32_t j) { return fmtI(j, 8); });
    const std::string boxLine = " " + dashes(std::min(8 * n + 2, 80));
    out.line(boxLine);
    for (int32_t i = 1; i <= n; ++i) {
        const double se = w.COVMAT(i, i);
        w.COVMAT(i, i) = 1.0;
        writeNinePerLine(out, fmtI(i, 2), n, [&](int32_t j) { return fmtF(w.COVMAT(i, j), 8, 4); });
        w.COVMAT(i, i) = se;
    }
    out.line(boxLine);
    out.line("");
    out.line(" Order of parameters is p(1),...,p(" + fmtI(t, 2) + "),Theta, and N-hat.");
}

}  // namespace ortolan
