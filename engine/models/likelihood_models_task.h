#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/models/model_fit.h"

namespace ortolan {

struct Engine;

// The result of the likelihood-models task: the occasions used, in the
// card's order, and the table of the models fitted to them.
struct LikelihoodModels {
    std::vector<int32_t> occasions;
    ModelTable table;
};

// Task "likelihood models": the card
//   task likelihood models [NAMES...] [occasions=LIST]
// fits the models it names (models_card.h; the default table without
// names) by maximum likelihood to the capture histories read, on the
// occasions of the list (all by default), ranks them by AICc and averages
// N over them, and writes the table on the result stream (model_table_lines.h).
// An animal caught on none of the occasions is no animal of the analysis.
// The run's stop request is looked at before each model is fitted.
//
// Without capture histories: message 7. A name the card cannot use, a
// p(TERMS) term that is neither t, b nor a covariate of the data, or
// occasions the models cannot be fitted to (fewer than 2, or no animal
// caught on them): message 4 with a line that says why. Each gives no
// result; the run goes on with the next card.
std::optional<LikelihoodModels> likelihoodModelsTask(Engine& engine);

}  // namespace ortolan
