/*
 * Runs the task from card to table: the card is parsed, the histories are taken from the store and
 * checked, the models are resolved against them, then fitted. Each step depends on the one before
 * it, and the first failure prints a message and returns no result. The engine is used for its
 * card, captures and output streams.
 */
#include "engine/models/likelihood_models_task.h"

#include <string>

#include "engine/core/errprt.h"
#include "engine/core/stop_request.h"
#include "engine/data/engine.h"
#include "engine/data/task_occasions.h"
#include "engine/models/data_from_store.h"
#include "engine/models/model_table.h"
#include "engine/models/model_table_lines.h"
#include "engine/models/models_card.h"

namespace ortolan {

namespace {

// Message 4 with the reason on the line under it.
std::nullopt_t refused(Engine& e, const std::string& why) {
    ERRPRT(e.listing, 4, ERROR_, MessageDetail{why});
    return std::nullopt;
}

}  // namespace

std::optional<LikelihoodModels> likelihoodModelsTask(Engine& e) {
    if (!e.captures.CAPRD) {
        ERRPRT(e.listing, 7, ERROR_);
        return std::nullopt;
    }
    const ModelsCardParse parse = parseModelsCard(e.CARD);
    if (parse.error) return refused(e, *parse.error);

    // The engine's own occasion list stays as it was: the models read no
    // statistics record.
    const OccasionList list = taskOccasionList(e);
    const ModelData data = modelDataFromStore(e.captures, list);
    // With an empty occasion list no history can exist either, so that case is left to
    // checkModelData.
    if (data.histories.empty() && list.NSEL > 0) return refused(e, "No animal was caught on the occasions chosen.");
    if (const auto bad = checkModelData(data)) return refused(e, *bad);
    // This needs the data as well as the card, since a term may name one of its covariates.
    const ResolvedModels resolved = resolveModels(parse.request, data);
    if (resolved.error) return refused(e, *resolved.error);

    LikelihoodModels result;
    for (int32_t j = 1; j <= list.NSEL; ++j) result.occasions.push_back(list.OCCLST(j));
    result.table = fitModelTable(data, resolved.models, [&e] { checkStop(e.io); });
    // PRINT governs only the writing; the result is returned either way.
    if (e.io.PRINT) writeModelTable(e.results, e.captures.DATLBL, result.table);
    return result;
}

}  // namespace ortolan
