/*
 * Checks the readers that turn CSV text into traps, capture histories and mask points, and the
 * rule that builds a mask around the traps. Tests parse literal text under a made-up file name, so
 * the messages they expect can name that file; one test goes through a real temporary file
 * instead. Captures are read against traps that have already been read, because each detection
 * refers to its trap by index. Refusals are compared by their full wording, so a reworded message
 * in the readers has to be changed here too.
 */
#include "engine/spatial/spatial_data.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "engine/core/line_limit.h"

#include "engine/spatial/csv_table.h"
#include "engine/spatial/mask.h"
#include "engine/spatial/spatial_data_error.h"

namespace ortolan {
namespace {

// The order of the rows matters: A, B and C become trap indices 0, 1 and 2.
const std::string TRAPS = "trap,x,y\nA,0,0\nB,30,0\nC,0,30\n";

Traps traps() { return readTraps(parseCsvTable(TRAPS, "traps.csv")); }

// Only SpatialDataError is turned into text; another exception type escapes and fails the calling
// test.
std::string errorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const SpatialDataError& e) {
        return e.what();
    }
    // Empty text means the input was accepted, which is how a test asserts that there is no error.
    return "";
}

TEST(SpatialData, ReadsAnyCaseOrderSeparatorAndLineEnd) {
    // A byte-order mark, columns in another order and case, semicolons, CRLF
    // and CR line ends, quotes and a blank row.
    const Traps t = readTraps(parseCsvTable("\xEF\xBB\xBFY;\"Trap\";X\r\n0;A;0\r\n\r\n0;\"B;1\";30\r30;C;0", "t.csv"));
    // Stops the test here on a wrong count, since the lines below index into the vectors.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t.id[1], "B;1");
    // The columns run Y, Trap, X, so the row 0;"B;1";30 has x = 30 and y = 0; reading by position
    // would swap them.
    EXPECT_EQ(t.x[1], 30.0);
    EXPECT_EQ(t.y[2], 30.0);

    // The occasions argument of 0 sets no limit, so the count comes from the data: the highest
    // occasion here is 3.
    const CaptureHistories h = readCaptures(
        parseCsvTable("ID\tOccasion\tTrapID\nm1\t2\tA\nm2\t1\tB\nm1\t3\tC\n", "c.csv"), traps(), 0, Detector::Multi);
    EXPECT_EQ(h.animals, (std::vector<std::string>{"m1", "m2"}));
    EXPECT_EQ(h.occasions, 3);
    ASSERT_EQ(h.detections.size(), 3u);
    // Animal and trap are indices from 0, while the occasion keeps its number from 1: the record
    // m1, 3, C gives 0, 2 and 3.
    EXPECT_EQ(h.detections[2].animal, 0);
    EXPECT_EQ(h.detections[2].trap, 2);
    EXPECT_EQ(h.detections[2].occasion, 3);
}

TEST(SpatialData, ErrorsNameTheFileTheRecordAndTheColumn) {
    struct Case {
        std::string traps, captures;
        int32_t occasions;
        Detector detector;
        std::string message;
    };
    // Record numbers count the header as record 1, so the first data row is record 2. The cases
    // with empty captures fail while the traps are read, before the captures are parsed.
    const std::vector<Case> cases = {
        {"trap,x,y\n", "", 0, Detector::Multi, "traps.csv holds no records: only its header."},
        {"trap,x,y\nA,0,0\nB,1\n", "", 0, Detector::Multi,
         "Record 3 of traps.csv: the record has 2 cells; the header names 3 columns."},
        {"trap,x,y\nA,0,0\nA,1,1\n", "", 0, Detector::Multi,
         "Record 3 of traps.csv, column 1 (trap): the trap 'A' is named a second time."},
        {"trap,x,y\nA,0,north\n", "", 0, Detector::Multi,
         "Record 2 of traps.csv, column 3 (y): the coordinate 'north' is not a number."},
        {"station,x,y\nA,0,0\n", "", 0, Detector::Multi, "The header of traps.csv names no column 'trap' or 'trapid'."},
        {TRAPS, "animal,occasion,trap\n1,1,Z\n", 0, Detector::Multi,
         "Record 2 of captures.csv, column 3 (trap): the trap 'Z' is not one of the traps."},
        {TRAPS, "animal,occasion,trap\n1,1,A\n1,6,A\n", 5, Detector::Multi,
         "Record 3 of captures.csv, column 2 (occasion): the occasion 6 is beyond the 5 occasions."},
        {TRAPS, "animal,occasion,trap\n1,0,A\n", 0, Detector::Multi,
         "Record 2 of captures.csv, column 2 (occasion): the occasion '0' is not a whole number from 1."},
        {TRAPS, "animal,occasion,trap\n1,2,A\n2,2,A\n1,2,B\n", 0, Detector::Multi,
         "Record 4 of captures.csv, column 1 (animal): the animal '1' is caught a second time on one occasion "
         "(multi-catch traps); record 2 holds the first."},
        {TRAPS, "animal,occasion,trap\n1,2,A\n1,2,A\n", 0, Detector::Proximity,
         "Record 3 of captures.csv, column 1 (animal): the animal '1' is caught a second time in one trap on one "
         "occasion; record 2 holds the first."},
        {TRAPS, "animal,occasion,trap\n1,\"2,A\n", 0, Detector::Multi,
         "Record 2 of captures.csv, column 2 (occasion): The quoted text is not closed on its line."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf([&] {
                      const Traps t = readTraps(parseCsvTable(c.traps, "traps.csv"));
                      readCaptures(parseCsvTable(c.captures, "captures.csv"), t, c.occasions, c.detector);
                  }),
                  c.message)
            << c.traps << c.captures;
    }
    // The same capture twice is allowed in proximity traps when in two traps.
    EXPECT_EQ(errorOf([&] {
                  readCaptures(parseCsvTable("animal,occasion,trap\n1,2,A\n1,2,B\n", "c.csv"), traps(), 0,
                               Detector::Proximity);
              }),
              "");
}

// A file is read whole, but a line longer than the engine's limit (a
// device that never ends one) stops the reading, naming the line.
TEST(SpatialData, AFileWithALineBeyondTheLimitIsRefused) {
    const std::string path = ::testing::TempDir() + "spatial_long_line.csv";
    {
        // The inner scope closes the stream, so the whole file is written before it is read;
        // binary mode keeps the CRLF bytes as given.
        std::ofstream out(path, std::ios::binary);
        out << "trap,x,y\r\nA,0,0\r\n" << std::string(MAX_LINE_BYTES + 1, '7') << "\n";
    }
    EXPECT_EQ(errorOf([&] { readCsvTable(path); }),
              "Line 3 of the file '" + path + "' is longer than " + std::to_string(MAX_LINE_BYTES) + " bytes.");
    // Removing the file also sets up the next check, which reads the same path and expects it to
    // be missing.
    std::remove(path.c_str());
    try {
        readCsvTable(path);
        // Without this line the test would pass when nothing is thrown.
        ADD_FAILURE() << "a missing file was read";
    } catch (const SpatialFileError& e) {
        EXPECT_EQ(e.path(), path);
        EXPECT_EQ(e.error(), ENOENT);
    }
}

TEST(SpatialMask, AFileGivesItsSpacingAndArea) {
    // Neighbours lie 2.5 apart along x and 4 along y; the spacing is the smaller, and a cell is
    // 2.5 * 2.5 = 6.25, divided by 10000 for the area.
    const Mask m = readMask(parseCsvTable("x,y\n0,0\n2.5,0\n5,0\n0,4\n", "mask.csv"));
    EXPECT_EQ(m.size(), 4u);
    EXPECT_EQ(m.spacing, 2.5);
    EXPECT_DOUBLE_EQ(m.cellArea, 6.25 / 10000.0);
    EXPECT_NE(errorOf([] { readMask(parseCsvTable("x,y\n1,1\n1,1\n", "mask.csv")); }), "");
}

TEST(SpatialMask, TheDefaultRuleKeepsThePointsWithinTheBuffer) {
    // One trap, buffer 10, nx 4: spacing (0 + 20) / 4 = 5, candidate points
    // at -7.5, -2.5, 2.5, 7.5 on each axis; the four corners lie 10.6 from
    // the trap and are dropped.
    const Traps one = readTraps(parseCsvTable("trap,x,y\nA,0,0\n", "t.csv"));
    const Mask m = buildMask(one, 10.0, 4);
    EXPECT_EQ(m.spacing, 5.0);
    EXPECT_EQ(m.size(), 12u);
    // Pins the point order, x running fastest: the corner (-7.5, -7.5) is dropped, so (-2.5,
    // -7.5), about 7.9 from the trap, comes first.
    EXPECT_EQ(m.x[0], -2.5);
    EXPECT_EQ(m.y[0], -7.5);
}

}  // namespace
}  // namespace ortolan
