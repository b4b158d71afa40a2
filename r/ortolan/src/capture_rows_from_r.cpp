/*
 * Turns capture histories given as an R matrix, a list of columns or a vector of texts into the
 * engine's CaptureRows, where animal i at occasion j stands at i * t + j for t occasions.
 * captureRowsFromR picks the reader by the R type, then adds identifiers, frequencies and
 * covariates. Input of the wrong type or of uneven length among the histories ends in an R error;
 * numeric values are passed on without being compared with 0 and 1.
 */
#include "capture_rows_from_r.h"

#include <string>

#include "engine/data/history_record.h"

namespace ortolan::r {

namespace {

// Logical vectors count as numeric, so TRUE and FALSE serve as 1 and 0.
bool numericVector(SEXP x) { return TYPEOF(x) == REALSXP || TYPEOF(x) == INTSXP || TYPEOF(x) == LGLSXP; }

// Element i of a numeric or logical vector as a double, NA as not-a-number.
double valueAt(SEXP x, R_xlen_t i) {
    // R marks a missing integer or logical by the smallest int, which would turn into -2147483648
    // if merely converted. A missing double is a not-a-number already and needs no test.
    switch (TYPEOF(x)) {
        case REALSXP: return REAL(x)[i];
        case INTSXP: return INTEGER(x)[i] == NA_INTEGER ? NA_REAL : INTEGER(x)[i];
        case LGLSXP: return LOGICAL(x)[i] == NA_LOGICAL ? NA_REAL : LOGICAL(x)[i];
        // Not reached from this file's callers, which check numericVector first.
        default: return NA_REAL;
    }
}

std::vector<double> numbers(SEXP x, const std::string& what) {
    if (!numericVector(x)) Rcpp::stop(what + " must hold numbers, not " + Rf_type2char(TYPEOF(x)) + " values");
    const R_xlen_t n = Rf_xlength(x);
    std::vector<double> out(static_cast<size_t>(n));
    for (R_xlen_t i = 0; i < n; ++i) out[static_cast<size_t>(i)] = valueAt(x, i);
    return out;
}

// A matrix is held column after column; the rows go row after row.
void fromMatrix(CaptureRows& rows, SEXP m) {
    // A matrix of texts also comes here and is refused by this test.
    if (!numericVector(m)) {
        Rcpp::stop(std::string("`histories` must be a matrix of 0 and 1, not of ") + Rf_type2char(TYPEOF(m)) +
                   " values");
    }
    SEXP dim = Rf_getAttrib(m, R_DimSymbol);
    if (Rf_xlength(dim) != 2) Rcpp::stop("`histories` must be a matrix of two dimensions");
    // Held as R_xlen_t rather than int, so that n * t below is not computed in int.
    const R_xlen_t n = INTEGER(dim)[0], t = INTEGER(dim)[1];
    rows.occasions = static_cast<int32_t>(t);
    rows.caught.resize(static_cast<size_t>(n * t));
    for (R_xlen_t j = 0; j < t; ++j) {
        // With 3 animals and 2 occasions, animal 0 at occasion 1 is read from element 1 * 3 + 0 =
        // 3 and stored at 0 * 2 + 1 = 1.
        for (R_xlen_t i = 0; i < n; ++i) rows.caught[static_cast<size_t>(i * t + j)] = valueAt(m, j * n + i);
    }
}

void fromColumns(CaptureRows& rows, SEXP columns) {
    const R_xlen_t t = Rf_xlength(columns);
    SEXP names = Rf_getAttrib(columns, R_NamesSymbol);
    // The first column sets the number of animals; a list without columns gives none.
    const R_xlen_t n = t > 0 ? Rf_xlength(VECTOR_ELT(columns, 0)) : 0;
    rows.occasions = static_cast<int32_t>(t);
    rows.caught.resize(static_cast<size_t>(n * t));
    for (R_xlen_t j = 0; j < t; ++j) {
        SEXP column = VECTOR_ELT(columns, j);
        // Used in the error message only; a column of an unnamed list goes by its position,
        // counted from 1.
        const std::string name =
            names == R_NilValue ? std::to_string(j + 1) : Rf_translateCharUTF8(STRING_ELT(names, j));
        if (!numericVector(column)) {
            Rcpp::stop("occasion column '" + name + "' of `histories` must hold 0 and 1, not " +
                       Rf_type2char(TYPEOF(column)) + " values");
        }
        // Needed for plain lists, whose columns may differ in length, and done before the copy,
        // which would otherwise read past the end of a shorter column.
        if (Rf_xlength(column) != n) Rcpp::stop("the occasion columns of `histories` differ in length");
        for (R_xlen_t i = 0; i < n; ++i) rows.caught[static_cast<size_t>(i * t + j)] = valueAt(column, i);
    }
}

// Each text is read as the history of a record of the histories layout
// after an identifier of its own, so that the engine's record parser
// checks its characters and its length against the first one's.
void fromStrings(CaptureRows& rows, SEXP histories) {
    const R_xlen_t n = Rf_xlength(histories);
    int32_t t = 0;
    for (R_xlen_t i = 0; i < n; ++i) {
        const std::string where = "capture history " + std::to_string(i + 1);
        if (STRING_ELT(histories, i) == NA_STRING) Rcpp::stop(where + " is NA");
        const std::string text = Rf_translateCharUTF8(STRING_ELT(histories, i));
        // t is 0 for the first text and that text's length for the later ones. The text "01101" is
        // parsed as the record "r 01101".
        const HistoryParse parse = parseHistoryRecord("r " + text, t, 1);
        if (parse.status == HistoryParse::Status::Blank) Rcpp::stop(where + " is empty");
        if (parse.status == HistoryParse::Status::Error) Rcpp::stop(where + ": " + parse.error.message);
        // Refused rather than dropped: the loop below copies nothing but the history, so a
        // frequency in the text would be lost unnoticed.
        if (parse.record.frequencyColumn != 0) {
            Rcpp::stop(where + " (\"" + text + "\") holds more than a capture history; give frequencies as `freq`");
        }
        // The first text fixes the number of occasions; an empty vector never gets here and adds
        // no rows.
        if (i == 0) {
            t = static_cast<int32_t>(parse.record.history.size());
            rows.occasions = t;
            rows.caught.reserve(static_cast<size_t>(n) * static_cast<size_t>(t));
        }
        // Appending text after text gives the row order directly: "01101" adds 0, 1, 1, 0, 1.
        for (char c : parse.record.history) rows.caught.push_back(c == '1' ? 1.0 : 0.0);
    }
}

}  // namespace

CaptureRows captureRowsFromR(SEXP histories, SEXP ids, SEXP freq, SEXP covariates) {
    CaptureRows rows;
    // Texts with a dim attribute are kept out here, so that they reach fromMatrix and its message
    // about the type.
    if (TYPEOF(histories) == STRSXP && Rf_getAttrib(histories, R_DimSymbol) == R_NilValue) {
        fromStrings(rows, histories);
    } else if (TYPEOF(histories) == VECSXP) {
        fromColumns(rows, histories);
    } else if (Rf_isMatrix(histories)) {
        fromMatrix(rows, histories);
    } else {
        Rcpp::stop(
            "`histories` must be a 0/1 matrix or data frame (rows are animals, columns occasions) "
            "or a character vector of capture histories such as \"01101\"");
    }
    if (ids != R_NilValue) {
        if (TYPEOF(ids) != STRSXP) Rcpp::stop("the identifiers must be texts");
        rows.ids.reserve(static_cast<size_t>(Rf_xlength(ids)));
        for (R_xlen_t i = 0; i < Rf_xlength(ids); ++i) {
            SEXP id = STRING_ELT(ids, i);
            // A missing identifier becomes an empty text, which keeps the later ones in step with
            // their rows.
            rows.ids.emplace_back(id == NA_STRING ? "" : Rf_translateCharUTF8(id));
        }
    }
    if (freq != R_NilValue) {
        // Comes after the histories are read, since a single value is repeated by their row count:
        // with four rows, 2 becomes 2, 2, 2, 2. A longer vector is kept as given.
        rows.freq = numbers(freq, "`freq`");
        // One frequency stands for every row.
        if (rows.freq.size() == 1) rows.freq.resize(rows.rows(), rows.freq.front());
    }
    // Each covariate must carry a name, which also appears in the error when its values are not
    // numeric; an empty list or NULL adds none.
    SEXP names = Rf_getAttrib(covariates, R_NamesSymbol);
    for (R_xlen_t c = 0; c < Rf_xlength(covariates); ++c) {
        CaptureCovariate covariate;
        covariate.name = Rf_translateCharUTF8(STRING_ELT(names, c));
        covariate.values = numbers(VECTOR_ELT(covariates, c), "covariate '" + covariate.name + "'");
        rows.covariates.push_back(std::move(covariate));
    }
    return rows;
}

}  // namespace ortolan::r
