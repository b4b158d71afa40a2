#pragma once

#include <functional>
#include <vector>

#include "engine/models/model_data.h"
#include "engine/models/model_definition.h"
#include "engine/models/model_fit.h"

namespace ortolan {

// The likelihood-model table: every model fitted (fitModel), ranked by AICc
// within its likelihood kind (rankModels) and N averaged per kind
// (averageModels). The data must have passed checkModelData.
// `beforeEachFit`, when given, is called before each model is fitted: the
// task looks at the run's stop request there, so that a long table can be
// ended between two models (an exception it throws ends the table).
ModelTable fitModelTable(const ModelData& data, const std::vector<ModelDefinition>& models,
                         const std::function<void()>& beforeEachFit = {});

}  // namespace ortolan
