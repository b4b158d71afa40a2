/*
 * Screens the data before any model is fitted and looks covariates up by name. checkModelData()
 * goes through the occasions, then the histories, then the covariates, and returns a sentence
 * about the first fault it meets, so each check can rely on the ones before it. Names are compared
 * through sameWord() throughout, so the uniqueness check and later lookups agree on what counts as
 * the same name.
 */
#include "engine/models/model_data.h"

#include <cmath>
#include <string_view>

namespace ortolan {

namespace {

// Folds only A to Z, one byte at a time, whatever the locale; bytes outside that range, such as
// those of accented letters in UTF-8, must match exactly.
bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[k]) != lower(b[k])) return false;
    }
    return true;
}

}  // namespace

std::optional<size_t> findCovariate(const ModelData& data, std::string_view name) {
    for (size_t k = 0; k < data.covariates.size(); ++k) {
        if (sameWord(data.covariates[k].name, name)) return k;
    }
    return std::nullopt;
}

std::optional<std::string> checkModelData(const ModelData& data) {
    const int32_t t = data.occasions;
    if (t < MIN_MODEL_OCCASIONS || t > MAX_MODEL_OCCASIONS) {
        return "The likelihood models need 2 to 18 occasions, not " + std::to_string(t) + ".";
    }
    if (data.histories.empty()) return "No animals were caught.";
    for (size_t i = 0; i < data.histories.size(); ++i) {
        const auto& h = data.histories[i];
        const std::string animal = "Animal " + std::to_string(i + 1);
        if (h.size() != static_cast<size_t>(t)) {
            return animal + " has a history of " + std::to_string(h.size()) + " occasions, not " + std::to_string(t) +
                   ".";
        }
        int captures = 0;
        for (uint8_t cell : h) {
            if (cell > 1) return animal + " has a history cell other than 0 or 1.";
            // The cell is 0 or 1 by now, so the sum is the number of captures.
            captures += cell;
        }
        if (captures == 0) return animal + " was never caught.";
    }
    for (size_t k = 0; k < data.covariates.size(); ++k) {
        const IndividualCovariate& c = data.covariates[k];
        if (c.name.empty()) return "Covariate " + std::to_string(k + 1) + " has no name.";
        if (sameWord(c.name, "t") || sameWord(c.name, "b")) {
            return "Covariate name '" + c.name + "' is taken by a model term.";
        }
        // findCovariate() returns the first match, so a repeat yields an index below k: with "Sex"
        // at 0 and "sex" at 1, the lookup for k = 1 gives 0.
        if (findCovariate(data, c.name) != k) return "Covariate '" + c.name + "' is named twice.";
        if (c.values.size() != data.histories.size()) {
            return "Covariate '" + c.name + "' has " + std::to_string(c.values.size()) + " values for " +
                   std::to_string(data.histories.size()) + " animals.";
        }
        for (double v : c.values) {
            if (!std::isfinite(v)) return "Covariate '" + c.name + "' has a value that is not a finite number.";
        }
    }
    return std::nullopt;
}

}  // namespace ortolan
