/*
 * Runs the whole table in one pass: the fits, then the ranking, then the two averages. The order
 * matters, because a weight depends on all the ranked fits of its kind and the averages read those
 * weights.
 */
#include "engine/models/model_table.h"

#include "engine/models/fit_model.h"
#include "engine/models/model_ranking.h"

namespace ortolan {

ModelTable fitModelTable(const ModelData& data, const std::vector<ModelDefinition>& models,
                         const std::function<void()>& beforeEachFit) {
    ModelTable table;
    table.occasions = data.occasions;
    table.animals = static_cast<int32_t>(data.histories.size());
    for (const ModelDefinition& definition : models) {
        // Calling an empty std::function would throw, hence the test.
        if (beforeEachFit) beforeEachFit();
        table.models.push_back(fitModel(data, definition));
    }
    rankModels(table);
    table.full = averageModels(table, LikelihoodKind::full);
    table.conditional = averageModels(table, LikelihoodKind::conditional);
    return table;
}

}  // namespace ortolan
