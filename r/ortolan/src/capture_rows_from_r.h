#pragma once

#include <Rcpp.h>

#include "engine/data/capture_rows.h"

namespace ortolan::r {

// The capture rows of an analysis from the R values the package's
// functions pass on:
//   histories   a 0/1 matrix (rows are animals, columns occasions; numbers
//               or logicals), a list of occasion columns (of a data frame),
//               or a character vector of capture histories ("01101"), each
//               read as the history of a record of the histories layout;
//   ids         NULL or a character vector, one per row ("" for none);
//   freq        NULL or numbers, one per row or one for all;
//   covariates  a named list of numeric columns, one value per row.
// Values are passed on as they are (NA as not-a-number), so that the
// engine's read of the rows refuses what it cannot take and names the row
// and the column; only what has no numeric form is an R error here.
CaptureRows captureRowsFromR(SEXP histories, SEXP ids, SEXP freq, SEXP covariates);

}  // namespace ortolan::r
