#pragma once

#include <vector>

#include "engine/models/model_data.h"
#include "engine/models/model_fit.h"
#include "engine/models/model_definition.h"

namespace ortolan {

// The likelihood-model table: every model fitted (fitModel), ranked by AICc
// within its likelihood kind (rankModels) and N averaged per kind
// (averageModels). The data must have passed checkModelData.
ModelTable fitModelTable(const ModelData& data, const std::vector<ModelDefinition>& models);

}  // namespace ortolan
