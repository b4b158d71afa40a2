/*
 * Passes a table held in memory through the same reading path as a file of capture histories.
 * RowsReader turns each row into one HistoryRead, and readHistoriesIntoStore is given that reader
 * to fill the store. readCaptureRows empties the store first, then copies the counts of what was
 * left out into the summary before finishing it.
 */
#include "engine/data/capture_rows.h"

#include <cmath>
#include <string>

#include "engine/data/engine.h"
#include "engine/data/history_readers.h"
#include "engine/data/read_histories.h"
#include "engine/data/readri.h"

namespace ortolan {

namespace {

std::string number(double v) {
    if (std::isnan(v)) return "NA";
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

// The rows as records of the histories layout: row r is record r, its
// occasions are columns 1..t, the frequency column t + 1 and the
// covariates the columns after it.
class RowsReader final : public HistoryReader {
public:
    explicit RowsReader(const CaptureRows& rows) : HistoryReader(0), rows_(rows) {}

    HistoryRead next() override {
        HistoryRead out;
        const int32_t t = rows_.occasions;
        // The shape is checked before the first row is read, because the code below indexes
        // identifiers, frequencies and covariates by row without further tests.
        if (row_ == 0) {
            if (auto error = checkShape()) return failed(out, *error);
            if (rows_.rows() == 0) {
                out.status = HistoryRead::Status::NoRecords;
                out.error.message = "The table of capture histories has no rows.";
                return out;
            }
            out.record = 1;  // the first row gives the number of occasions
            if (auto error = takeOccasions(t, 1, "")) return failed(out, *error);
        }
        if (row_ >= rows_.rows()) {
            out.status = HistoryRead::Status::End;
            return out;
        }
        const size_t r = row_++;
        out.record = static_cast<int32_t>(r + 1);
        HistoryRecord& h = out.animal;
        if (!rows_.ids.empty()) h.id = rows_.ids[r];
        h.history.reserve(static_cast<size_t>(t));
        for (int32_t j = 1; j <= t; ++j) {
            // Rows lie one after another: with 5 occasions, occasion 3 of row index 2 is element 2
            // * 5 + 2 = 12.
            const double v = rows_.caught[r * static_cast<size_t>(t) + static_cast<size_t>(j - 1)];
            // NaN differs from both values, so a missing occasion is refused too, and shown as NA.
            if (v != 0.0 && v != 1.0) {
                return failed(out, {j, "occasion " + std::to_string(j),
                                    "The occasion holds " + number(v) + "; only 0 or 1 is allowed."});
            }
            h.history += v == 1.0 ? '1' : '0';
        }
        h.historyColumn = 1;
        if (!rows_.freq.empty()) {
            const double f = rows_.freq[r];
            h.frequencyColumn = t + 1;
            // The negated test catches NaN as well as negatives; 2.5 fails against its floor 2,
            // while 0 passes.
            if (!(f >= 0.0) || f != std::floor(f)) {
                return failed(out,
                              {t + 1, "freq", "The frequency " + number(f) + " is not a whole number of 0 or more."});
            }
            // Capped before the cast, since converting a double too large for int64_t is
            // undefined. Infinity passes the tests above and becomes the ceiling here.
            h.frequency = f > static_cast<double>(FREQUENCY_CEILING) ? FREQUENCY_CEILING : static_cast<int64_t>(f);
        }
        for (size_t c = 0; c < rows_.covariates.size(); ++c) {
            // Column t + 1 stays reserved for the frequency even when the table has none: with 5
            // occasions the first covariate is column 7 either way.
            const double v = rows_.covariates[c].values[r];
            if (!std::isfinite(v)) {
                return failed(out, {t + 2 + static_cast<int32_t>(c), rows_.covariates[c].name,
                                    "The covariate holds " + number(v) + ", not a number."});
            }
            h.covariates.push_back(v);
        }
        out.status = HistoryRead::Status::Record;
        return out;
    }

    std::vector<std::string> covariateNames() const override {
        std::vector<std::string> names;
        for (const CaptureCovariate& c : rows_.covariates) names.push_back(c.name);
        return names;
    }

private:
    // Every part of the table holds one value for each row.
    std::optional<RecordError> checkShape() const {
        const size_t rows = rows_.rows();
        if (rows_.occasions <= 0 && !rows_.caught.empty()) return RecordError{0, "", "The table has no occasions."};
        // rows() divides whole numbers and drops the remainder: 11 values for 5 occasions would
        // count as 2 rows and lose one value.
        if (rows_.occasions > 0 && rows_.caught.size() % static_cast<size_t>(rows_.occasions) != 0) {
            return RecordError{0, "", "The occasions of the table do not make whole rows."};
        }
        // An empty part means that it was not given. The covariates below get no such allowance: a
        // named one must have a value for every row.
        const auto sized = [&](size_t n) { return n == 0 || n == rows; };
        if (!sized(rows_.ids.size()))
            return RecordError{0, "id",
                               "The table has " + std::to_string(rows_.ids.size()) + " identifiers for " +
                                   std::to_string(rows) + " rows."};
        if (!sized(rows_.freq.size()))
            return RecordError{0, "freq",
                               "The table has " + std::to_string(rows_.freq.size()) + " frequencies for " +
                                   std::to_string(rows) + " rows."};
        for (const CaptureCovariate& c : rows_.covariates) {
            if (c.values.size() != rows) {
                return RecordError{0, c.name,
                                   "The covariate has " + std::to_string(c.values.size()) + " values for " +
                                       std::to_string(rows) + " rows."};
            }
        }
        return std::nullopt;
    }

    // Held by reference, so the table must outlive the reader.
    const CaptureRows& rows_;
    size_t row_ = 0;
};

}  // namespace

std::optional<CaptureSummary> readCaptureRows(Engine& e, const CaptureRows& rows) {
    CaptureStore& s = e.captures;
    // The store is emptied before the table is looked at, so a refused table does not leave the
    // earlier captures in it.
    s = CaptureStore();
    RowsReader reader(rows);
    CaptureSummary summary;
    summary.layout = "histories";
    summary.source = CAPTURE_ROWS_SOURCE;
    summary.occasionsFrom = OccasionsFrom::Card;  // the table says how many: no note
    const HistoriesLeftOut left = readHistoriesIntoStore(e, reader, CAPTURE_ROWS_SOURCE);
    summary.recordsLeftOut = left.records;
    summary.animalsLeftOut = left.animals;
    finishCapturesRead(e, summary);
    return summary;
}

}  // namespace ortolan
