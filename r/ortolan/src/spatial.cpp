// The spatial density fit from R's data frames: each frame becomes an
// input table of the engine's readers (engine/spatial/input_table.h), so
// that the engine's own checks and messages apply, and the fit's result
// comes back as the ortolan_spatial object of its fields in the results
// document, as a document read from a file gives it.

#include <Rcpp.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/processors.h"
#include "engine/core/worker_pool.h"
#include "engine/spatial/spatial_data_error.h"
#include "engine/spatial/spatial_density.h"
#include "engine/spatial/spatial_json.h"
#include "run_watched.h"
#include "task_objects.h"

namespace {

// A data frame as the engine's readers see a table: columns of texts
// (character vectors) or of numbers (numeric, integer and logical
// vectors), rows named as R numbers them. Factors are turned into their
// labels on the R side.
class DataFrameTable final : public ortolan::InputTable {
public:
    DataFrameTable(const Rcpp::DataFrame& frame, std::string name) : name_(std::move(name)) {
        const Rcpp::CharacterVector names = frame.names();
        rows_ = static_cast<size_t>(frame.nrows());
        for (R_xlen_t c = 0; c < frame.size(); ++c) {
            names_.push_back(Rcpp::as<std::string>(names[c]));
            Column column;
            const SEXP values = frame[c];
            if (TYPEOF(values) == STRSXP) {
                for (R_xlen_t r = 0; r < XLENGTH(values); ++r) {
                    const SEXP text = STRING_ELT(values, r);
                    column.text.push_back(text == NA_STRING ? std::nullopt
                                                            : std::optional<std::string>(Rf_translateCharUTF8(text)));
                }
            } else {
                column.numeric = true;
                const Rcpp::NumericVector numbers = Rcpp::as<Rcpp::NumericVector>(values);
                for (R_xlen_t r = 0; r < numbers.size(); ++r) {
                    column.number.push_back(Rcpp::NumericVector::is_na(numbers[r]) || !std::isfinite(numbers[r])
                                                ? std::nullopt
                                                : std::optional<double>(numbers[r]));
                }
            }
            columns_.push_back(std::move(column));
        }
    }

    std::string source() const override { return name_; }
    std::string header() const override { return "The data frame " + name_; }
    const std::vector<std::string>& names() const override { return names_; }
    size_t rowCount() const override { return rows_; }
    std::string rowName(size_t row) const override { return rowLabel(row) + " of " + name_; }
    std::string rowLabel(size_t row) const override { return "row " + std::to_string(row + 1); }

    // A number as its shortest text that reads back as the same number, so
    // that an identifier given as 7 (or 7L) is "7"; NA for a missing one.
    std::string text(size_t row, size_t column) const override {
        const Column& c = columns_[column];
        if (!c.numeric) return c.text[row].value_or("");
        if (!c.number[row]) return "NA";
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, *c.number[row]).ptr;
        return std::string(buffer, end);
    }

    std::optional<double> number(size_t row, size_t column) const override {
        const Column& c = columns_[column];
        if (c.numeric) return c.number[row];
        if (!c.text[row] || c.text[row]->empty()) return std::nullopt;
        const std::string& text = *c.text[row];
        double value = 0.0;
        const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || at != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
        return value;
    }

private:
    struct Column {
        bool numeric = false;
        std::vector<std::optional<std::string>> text;
        std::vector<std::optional<double>> number;
    };
    std::string name_;
    std::vector<std::string> names_;
    std::vector<Column> columns_;
    size_t rows_ = 0;
};

}  // namespace

// [[Rcpp::export(.spatial_fit)]]
Rcpp::RObject spatialFit(Rcpp::DataFrame traps, Rcpp::DataFrame captures, Rcpp::Nullable<Rcpp::DataFrame> mask,
                         double buffer, std::string detector, std::string detection, bool conditional) {
    ortolan::SpatialSettings settings;
    settings.traps = "traps";
    settings.captures = "captures";
    settings.buffer = buffer;
    settings.detector = detector == "proximity" ? ortolan::Detector::Proximity : ortolan::Detector::Multi;
    settings.detection = detection == "hazard"        ? ortolan::DetectionFunction::HazardRate
                         : detection == "exponential" ? ortolan::DetectionFunction::NegativeExponential
                                                      : ortolan::DetectionFunction::HalfNormal;
    settings.conditional = conditional;
    // The tables are made on R's thread; the fit runs on one of its own
    // while R's thread watches for an interrupt, which becomes the engine's
    // stop request as SIGINT does for the program.
    const DataFrameTable trapTable(traps, "traps"), captureTable(captures, "captures");
    std::optional<DataFrameTable> maskTable;
    if (mask.isNotNull()) {
        maskTable.emplace(Rcpp::DataFrame(mask.get()), "mask");
        settings.mask = "mask";
    }
    try {
        const nlohmann::ordered_json fields = ortolan::r::runWatched([&](const ortolan::StopRequest* stop) {
            ortolan::SpatialInput input;
            input.traps = ortolan::readTraps(trapTable);
            input.captures = ortolan::readCaptures(captureTable, input.traps, 0, settings.detector);
            if (maskTable) input.mask = ortolan::readMask(*maskTable);
            ortolan::WorkerPool pool(ortolan::processorsAvailable());
            return ortolan::spatialDensityFields(ortolan::fitSpatialDensity(settings, input, pool, stop));
        });
        return ortolan::r::taskObject("spatial density", "", fields, {});
    } catch (const ortolan::Stopped&) {
        Rcpp::stop("the fit was interrupted");
    } catch (const ortolan::SpatialDataError& e) {
        Rcpp::stop(e.what());
    }
}
