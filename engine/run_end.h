#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/results/task_results.h"
#include "engine/run_deck.h"

namespace ortolan {

struct Engine;

// How a finished run stands: why it ended early, if it did (a listing that
// could not be written whole counts), and its results document.
struct FinishedRun {
    std::optional<std::string> failure;
    nlohmann::ordered_json document;  // null unless it was asked for
};

// The end every run shares, from files (the program) or in memory (the R
// package): the listing is closed, the journal of the tasks finished, and
// the results document built from the tasks' result values when
// `buildDocument`.
FinishedRun finishRun(Engine& engine, const RunResults& results, const RunEnd& end, bool buildDocument);

}  // namespace ortolan
