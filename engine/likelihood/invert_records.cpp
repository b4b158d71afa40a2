/*
 * Writes the warnings first, each after an empty record, and then, for a dump only, the scaled
 * matrix row by row and its scale factors.
 */
#include "engine/likelihood/invert_records.h"

#include <string>

#include "engine/core/fortran_format.h"

namespace ortolan {

namespace {

// Values on records of one blank and up to 8 numbers in G14.8.
template <class Value>
void writeEightPerRecord(ResultWriter& out, int32_t N, Value value) {
    std::string record = " ";
    for (int32_t k = 1; k <= N; ++k) {
        record += fmtG(value(k), 14, 8);
        // The second test flushes a short last record: N = 10 gives records of 8 and 2 numbers, N
        // = 8 gives one, and N = 0 writes nothing.
        if (k % 8 == 0 || k == N) {
            out.line(record);
            record = " ";
        }
    }
}

}  // namespace

void writeInvertRecords(ResultWriter& out, const InvertReport& report, int32_t N) {
    for (int32_t row : report.minv_rows) {
        out.line("");
        out.line(" Problems inverting the covariance matrix.  It may be singular. The problem was encountered at row" +
                 fmtI(row, 4));
    }
    if (!report.dumped) return;
    for (int32_t i = 1; i <= N; ++i) {
        writeEightPerRecord(out, N, [&](int32_t j) { return report.scaled(i, j); });
    }
    writeEightPerRecord(out, N, [&](int32_t k) { return report.S[static_cast<size_t>(k - 1)]; });
}

}  // namespace ortolan
