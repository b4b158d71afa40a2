#pragma once

#include <cstdint>

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/hypothesis/udt_chi_square.h"
#include "engine/hypothesis/udt_stations.h"

namespace ortolan {

// The records of the uniform density test's pages. Each record begins with
// its carriage-control character.

// The heading of both pages: the name of the test and the data label.
void writeUdtHeading(ResultWriter& out, const Title& DATLBL);

// The captures-per-station matrix: a heading with the column numbers (at
// most 25 of them) over a rule, then each row of stations, 25 cells (I4) to
// a record and the rest on continuation records.
void writeStationMatrix(ResultWriter& out, const StationCounts& STNCAP, const StationGrid& grid);

// The note under the matrix: coordinates were rounded to stations, and what
// coordinates that are not whole numbers do to the tests.
void writeRoundingNote(ResultWriter& out);

enum class UdtClasses { Rows, Columns, Rings };

// The title of the test by rows, columns or rings.
void writeUdtTestTitle(ResultWriter& out, UdtClasses classes);

// A test's classes in blocks of six (class numbers, observed, expected and
// chi-square values), then its total, degrees of freedom and probability.
void writeUdtTest(ResultWriter& out, UdtClasses classes, const UniformityTest& test);

// The record that replaces the rings test on a grid too narrow for two rings.
void writeTooFewRings(ResultWriter& out, int32_t NRING);

}  // namespace ortolan
