#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/data/stats.h"
#include "engine/hypothesis/capture_counts.h"
#include "engine/hypothesis/cspool.h"
#include "engine/hypothesis/model_selection.h"

namespace ortolan {

// The printed records of the model-selection procedure. Every record begins
// with its carriage-control character (a blank, or "+" to overprint).

// An empty record, the procedure's heading and the data label.
void writeProcedureHeader(ResultWriter& out, const Title& DATLBL);

// The occasions j = 1..t with n(j), M(j) (j = 1..t+1), u(j) and f(j), ten
// values (I5) to a record.
void writeStatisticsTable(ResultWriter& out, const ModelSelection& m);

// Three empty records and the title of a test of one model against another.
void writeTestTitle(ResultWriter& out, std::string_view title);
// Two empty records and " n. Goodness of fit test of model " with the name.
void writeGoodnessTitle(ResultWriter& out, int32_t number, int32_t model);
// "    Null hypothesis of model <null> vs. alternate hypothesis of model <alternate>".
void writeHypotheses(ResultWriter& out, int32_t null, int32_t alternate);
// "    Null hypothesis of model <m>vs. alternate hypothesis of not model <m>".
void writeGoodnessHypotheses(ResultWriter& out, int32_t model);

// The chi-square value (F8.3), its degrees of freedom (I3) and the
// probability of a larger value (F8.5), after an empty record.
void writeResult(ResultWriter& out, float chisq, int32_t ndf, float probability);
// "Expected values too small.  Test not performed." after an empty record.
void writeTooSmall(ResultWriter& out);
// "Test failed.  Failure criterion = " with FC (I5) after an empty record.
void writeTestFailed(ResultWriter& out, int32_t FC);

// The debug table of a pooled test: an empty record, the heading
// "      <a><middle><b> Chi-square test without pooling" (or "with pooling"),
// then the NC expected and observed cells, fifteen (F6.1) to a record.
void writeCellTable(ResultWriter& out, int32_t a, std::string_view middle, int32_t b, bool pooled, const PoolCells& E,
                    const PoolCells& O, int32_t NC);

// The body of a debug count matrix of order t: the column numbers, a rule,
// and for each row a record "    i" and the row's counts (I3). With
// `diagonal` the diagonal shows diagonal(i) in place of the matrix element.
void writeCountMatrix(ResultWriter& out, const CountMatrix& M, int32_t t,
                      const Array1<int32_t, MAX_OCCASIONS>* diagonal = nullptr);

// The procedure's block from its result: its first page (heading and
// statistics), each test with its debug tables when the result holds them,
// the criteria and the choice.
void writeModelSelection(ResultWriter& out, const Title& DATLBL, const ModelSelection& m);
// Its first page alone: a new page, the heading and the statistics table.
void writeModelSelectionStart(ResultWriter& out, const Title& DATLBL, const ModelSelection& m);
// The line of the no-recaptures stop, written even while PRINT is false.
void writeNoRecaptures(ResultWriter& out);

}  // namespace ortolan
