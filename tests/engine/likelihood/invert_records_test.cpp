// The records written for what INVERT met on its way.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/likelihood/invert_records.h"

namespace ortolan {
namespace {

TEST(MtbInvertRecords, PivotWarningsThenTheDump) {
    InvertReport report;
    report.minv_rows = {3, 5};
    report.dumped = true;
    const double row1[] = {1.0, 0.0, 0.5, -2.5, 1.0e-3, 123456789.0, 0.1, 1.0, 0.0};
    for (int j = 1; j <= 9; ++j) report.scaled(1, j) = row1[j - 1];
    for (int k = 0; k < 9; ++k) report.S[static_cast<size_t>(k)] = 0.5;
    MemoryResultWriter out;
    writeInvertRecords(out, report, 9);
    const auto lines = out.lines();
    ASSERT_EQ(lines.size(), 4u + 9 * 2 + 2);  // two warnings, 9 rows of 9 in records of 8, S
    const std::string warning =
        " Problems inverting the covariance matrix.  It may be singular. The problem was encountered at row";
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], warning + "   3");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], warning + "   5");
    // Expected text: gfortran 12, print "(A,8G14.8,A)" of the same values.
    EXPECT_EQ(lines[4],
              "  1.0000000     0.0000000    0.50000000    -2.5000000    0.10000000E-020.12345679E+09"
              "0.10000000     1.0000000    ");
    EXPECT_EQ(lines[5], "  0.0000000    ");
    EXPECT_EQ(lines[22],
              " 0.50000000    0.50000000    0.50000000    0.50000000    0.50000000    0.50000000"
              "    0.50000000    0.50000000    ");
    EXPECT_EQ(lines[23], " 0.50000000    ");

    MemoryResultWriter quiet;
    writeInvertRecords(quiet, InvertReport{}, 9);  // an accurate inversion writes nothing
    EXPECT_TRUE(quiet.lines().empty());
}

}  // namespace
}  // namespace ortolan
