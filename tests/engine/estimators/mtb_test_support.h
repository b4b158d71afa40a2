#pragma once

#include <string>
#include <vector>

#include "engine/core/control.h"
#include "engine/core/result_writer.h"
#include "engine/data/stats.h"
#include "engine/estimators/mtb/cmle.h"
#include "engine/estimators/mtb/mtb_trace.h"
#include "engine/estimators/mtb/mtb_work.h"

namespace ortolan::testing {

// CMLE with its trace on `out`, under the switches of `io`.
inline void fitAt(MtbWork& w, const Control& io, ResultWriter& out) {
    MtbTrace trace(io, out);
    CMLE(w, trace);
}

// The statistics record of M(tb) data given as first captures u(j) and
// recaptures m(j): n(j) = u(j) + m(j), M(1) = 0, M(j+1) = M(j) + u(j).
inline Stats mtbStats(const std::vector<int>& u, const std::vector<int>& m) {
    Stats s;
    const int t = static_cast<int>(u.size());
    s.ITT = t;
    s.RTT = static_cast<float>(t);
    s.BIGM(1) = 0;
    int total = 0, summ = 0;
    for (int j = 1; j <= t; ++j) {
        s.BIGM(j + 1) = s.BIGM(j) + u[j - 1];
        s.NJ(j) = u[j - 1] + m[j - 1];
        total += s.NJ(j);
        summ += s.BIGM(j);
    }
    s.RMT1 = static_cast<float>(s.BIGM(t + 1));
    s.NDOT = static_cast<float>(total);
    s.MDOT = s.NDOT - s.RMT1;
    s.SUMM = static_cast<float>(summ);
    return s;
}

// An M(tb) work area holding the data u, m at population size N, with the
// plain starting point p(j) = 0.3, theta = 1.
inline MtbWork mtbWork(const std::vector<int>& u, const std::vector<int>& m, double N) {
    MtbWork w;
    const int t = static_cast<int>(u.size());
    w.IT = t;
    w.NPAR = t + 1;
    w.BM(1) = 0.0;
    for (int j = 1; j <= t; ++j) {
        w.SU(j) = u[j - 1];
        w.SM(j) = m[j - 1];
        w.BM(j + 1) = w.BM(j) + u[j - 1];
        w.PAR(j) = 0.3;
    }
    w.PAR(t + 1) = 1.0;
    w.XN = N;
    return w;
}

// The records written, page breaks as "<page>", with the box-drawing
// character 196 shown as U+2500 so that expected listings read as printed.
inline std::vector<std::string> readableLines(const MemoryResultWriter& out) {
    std::vector<std::string> lines;
    for (const std::string& record : out.lines()) {
        std::string text;
        for (char c : record) text += c == '\xC4' ? std::string("\u2500") : std::string(1, c);
        lines.push_back(text);
    }
    return lines;
}

// The example data used throughout: u = (30, 25, 20, 15, 10),
// m = (0, 10, 15, 20, 22); M(t+1) = 100.
inline const std::vector<int> EXAMPLE_U = {30, 25, 20, 15, 10};
inline const std::vector<int> EXAMPLE_M = {0, 10, 15, 20, 22};

}  // namespace ortolan::testing
