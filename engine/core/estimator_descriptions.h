#pragma once

// What identifies each population estimator of the card language, in the
// order of their codes 1 to 10: the one description every part of the
// system reads (the code parser FINDET, the population-estimate and
// density tasks, the simulation card and its pages, the results document
// and the report, the R package, the front end's menus). The routine and
// the reader of each code stand in ESTIMATORS (engine/estimators/
// estimator_table.h), which the compiler checks against this table code
// by code. This header holds data only and depends on nothing, so that the
// front end, which links nothing of the engine, can read it too.

#include <array>
#include <cstdint>
#include <string_view>

namespace ortolan {

struct EstimatorDescription {
    int32_t number;                   // the code's number, 1..10, as FINDET numbers them
    std::string_view code;            // "darr": the code on the card (a keyword of the card language)
    std::string_view model;           // "M(t)": the capture model it estimates under
    int32_t modelNumber;              // that model's number, 1..7 as model selection numbers them (MODSEL);
                                      // also the simulation's tally column
    std::string_view name;            // "Darroch M(t)": its display name, which tells two of one model apart
    bool handsOnProfile;              // its callers hold the profile likelihood interval as their
                                      // bounds (the likelihood estimators, M(tb)); else the log-normal one
    std::string_view simulationName;  // its eleven characters on the simulation's structure page
    std::string_view menuLabel;       // its entry in the front end's estimator menus ("" for none)
    int32_t menuHotkey;               // the entry's highlighted letter, 0-based
    std::string_view cardWord;        // what the front end writes on the card for it (holds the code)
};

inline constexpr std::array<EstimatorDescription, 10> ESTIMATOR_DESCRIPTIONS = {{
    {1, "null", "M(o)", 1, "Null M(o)", true, "Null       ", "Null", 0, " NULL"},
    {2, "jack", "M(h)", 2, "Jackknife M(h)", false, "Jackknife  ", "Jackknife", 0, " JACKKNIFE"},
    {3, "zipp", "M(b)", 3, "Zippin M(b)", true, "Zippen     ", "Zippin", 0, " ZIPPIN"},
    {4, "remo", "M(bh)", 4, "Removal M(bh)", true, "Removal    ", "Removal", 0, " REMOVAL"},
    {5, "darr", "M(t)", 5, "Darroch M(t)", true, "Darroch    ", "Darroch", 0, " DARROCH"},
    {6, "mth-", "M(th)", 6, "Chao M(th)", false, "Mth-Chao   ", "Chao M(th)", 0, " Mth-Chao"},
    {7, "mtb-", "M(tb)", 7, "Burnham M(tb)", true, "Mtb-Burnham", "Burnham M(tb)", 0, " Mtb-Burnham"},
    {8, "mt-c", "M(t)", 5, "Chao M(t)", false, "Mt-Chao    ", "Chao M(t)", 7, " Mt-Chao"},
    {9, "mh-c", "M(h)", 2, "Chao M(h)", false, "Mh-Chao    ", "Chao M(h)", 7, " Mh-Chao"},
    {10, "mbh-", "M(bh)", 4, "Pollock-Otto M(bh)", false, "Mbh-Pollock", "", 0, ""},
}};

inline constexpr int32_t ESTIMATOR_COUNT = static_cast<int32_t>(ESTIMATOR_DESCRIPTIONS.size());

// The description of code number 1..10.
constexpr const EstimatorDescription& describe(int32_t number) {
    return ESTIMATOR_DESCRIPTIONS[static_cast<size_t>(number - 1)];
}

// The description of a code ("darr"); a code that is none is an error when
// this is evaluated at compile time.
constexpr const EstimatorDescription& describeCode(std::string_view code) {
    for (const EstimatorDescription& d : ESTIMATOR_DESCRIPTIONS) {
        if (d.code == code) return d;
    }
    throw "no estimator has this code";
}

// The names of the models by number 1..8 (MODSEL; 8 is M(tbh), which no
// estimator has).
inline constexpr std::array<std::string_view, 8> CAPTURE_MODELS = {"M(o)", "M(h)",  "M(b)",  "M(bh)",
                                                                   "M(t)", "M(th)", "M(tb)", "M(tbh)"};

namespace estimator_checks {

constexpr bool numbered() {
    for (int32_t n = 1; n <= ESTIMATOR_COUNT; ++n) {
        const EstimatorDescription& d = describe(n);
        if (d.number != n || d.code.size() != 4 || d.simulationName.size() != 11) return false;
        if (d.modelNumber < 1 || d.modelNumber > 7 || CAPTURE_MODELS[static_cast<size_t>(d.modelNumber - 1)] != d.model)
            return false;
        // The model chosen by model selection is estimated by the code of its number ("appr").
        if (n <= 7 && d.modelNumber != n) return false;
        if (d.name.empty() || (d.menuLabel.empty() != d.cardWord.empty())) return false;
    }
    return true;
}

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The card word, read as the engine reads a card (lower-cased), holds the code.
constexpr bool wordsHoldTheirCodes() {
    for (const EstimatorDescription& d : ESTIMATOR_DESCRIPTIONS) {
        if (d.cardWord.empty()) continue;
        bool found = false;
        for (size_t at = 0; at + d.code.size() <= d.cardWord.size() && !found; ++at) {
            found = true;
            for (size_t k = 0; k < d.code.size(); ++k) found = found && lower(d.cardWord[at + k]) == d.code[k];
        }
        if (!found) return false;
    }
    return true;
}

}  // namespace estimator_checks

static_assert(estimator_checks::numbered(), "every estimator is described whole, in the order of its number");
static_assert(estimator_checks::wordsHoldTheirCodes(), "the front end's card word of each estimator holds its code");

}  // namespace ortolan
