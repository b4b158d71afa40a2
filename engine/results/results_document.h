#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/run_journal.h"
#include "engine/results/task_results.h"

namespace ortolan {

// What the document says about the run as a whole.
struct RunInfo {
    std::string version;                // the program's version
    std::string deck;                   // the deck's name as given
    std::string listing;                // the listing's name as given
    bool completed = false;             // the run reached its normal end
    std::optional<std::string> reason;  // why it ended early
};

// The results document of a run (its layout is the JSON Schema in
// schema/results.schema.json): the program, the deck and the listing, how
// the run ended, the messages outside any task, and one entry per task card
// in deck order, each with its task, its card as echoed, the title of the
// title card it ran under, its messages and the fields of its result value.
// Numbers are the values the listing prints, at their full precision: a
// 32-bit real as the shortest decimal that reads back as the same real; a
// value that is not finite is null.
// Texts from the deck are in the PC character set and become UTF-8.
nlohmann::ordered_json resultsDocument(const RunJournal& journal, const RunResults& results, const RunInfo& run);

}  // namespace ortolan
