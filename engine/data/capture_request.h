#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/title.h"
#include "engine/data/capture_layout.h"
#include "engine/data/capture_summary.h"

namespace ortolan {

struct Engine;

// What a task read captures asks for: its task card (the layout, the
// occasions, the source, the captures, and the options of the histories
// and csv layouts: group=, columns=, covariates=) and the parameter cards
// that follow it (format=, data=, read input).
struct CaptureRequest {
    Layout layout = Layout::XyReduced;
    int32_t t = 0;  // 0: taken from the first record
    OccasionsFrom occasionsFrom = OccasionsFrom::Card;
    int32_t captures = 0;
    int32_t group = 1;                    // histories: the frequency column
    std::vector<int32_t> columns;         // csv: the occasion columns named
    std::vector<std::string> covariates;  // csv: the covariate columns named
    bool summary = false;
    bool inlineData = false;  // a "read input" card, or unit 5
    bool deckUnit = false;    // "file=" named unit 5
    std::string fileName;     // "file=" named a file
    std::string formatText;   // empty: the default format
    std::optional<Title> label;
};

// The warning for a keyword that the layout does not use.
void warnNotUsed(Engine& e, std::string_view key, Layout layout);

// The task card in e.CARD. False when the task ends with the store
// unchanged (a message in the listing says why); keywords that the layout
// does not use are named in a warning.
bool readTaskCard(Engine& e, CaptureRequest& r);

// The parameter cards that follow the task card: "format=" and "data=",
// until a "read input" card (in-line data follow), a task or title card
// (left for the main loop) or, when the data are on unit 5, the first card
// that is no parameter card (it is the first record: firstRecordInCard).
void readParameterCards(Engine& e, CaptureRequest& r, bool& firstRecordInCard);

}  // namespace ortolan
