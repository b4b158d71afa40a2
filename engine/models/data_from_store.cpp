/*
 * Copies the listed occasions and covariates of a capture store into the plain vectors the models
 * read, in one pass over the animals.
 */
#include "engine/models/data_from_store.h"

namespace ortolan {

ModelData modelDataFromStore(const CaptureStore& store, const OccasionList& list) {
    ModelData data;
    data.occasions = list.NSEL;
    for (const std::string& name : store.covariateNames) data.covariates.push_back({name, {}});
    for (int32_t k = 1; k <= store.NANIM; ++k) {
        std::vector<uint8_t> history;
        bool caught = false;
        for (int32_t j = 1; j <= list.NSEL; ++j) {
            const bool here = store.x(k, list.OCCLST(j)) != 0.0f;
            history.push_back(here ? 1 : 0);
            caught = caught || here;
        }
        // Skipping before either push keeps entry i of every covariate's values matched to
        // histories[i], which groupHistories relies on.
        if (!caught) continue;
        data.histories.push_back(std::move(history));
        for (size_t c = 0; c < data.covariates.size(); ++c) {
            data.covariates[c].values.push_back(store.covariate(k, static_cast<int>(c) + 1));
        }
    }
    return data;
}

}  // namespace ortolan
