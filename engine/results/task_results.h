#pragma once

#include <cstddef>
#include <utility>
#include <variant>
#include <vector>

#include "engine/data/capture_summary.h"
#include "engine/density/density_fit.h"
#include "engine/estimators/estimate.h"
#include "engine/estimators/popest.h"
#include "engine/hypothesis/closure_test.h"
#include "engine/hypothesis/model_selection.h"
#include "engine/hypothesis/uniform_density_test.h"
#include "engine/models/likelihood_models_task.h"
#include "engine/simulation/simulation_summary.h"
#include "engine/spatial/spatial_density.h"

namespace ortolan {

// The result value of one task: nothing (a task that stopped before it had
// a result, or one that has none of its own), or the value its routine
// returned.
using TaskResult =
    std::variant<std::monostate, CaptureSummary, ModelSelection, ClosureTest, UniformDensityTest, PopulationEstimates,
                 Estimate, DensityEstimation, DensityFit, SimulationSummary, SpatialDensity, LikelihoodModels>;

// The results of the run's tasks, by the index of the task in the run's
// journal (RunJournal::tasks()). A run that writes no document keeps none
// (`keep` false), so that a deck of many tasks costs no memory for them.
class RunResults {
public:
    explicit RunResults(bool keep = true) : keep_(keep) {}

    // The result of task `index`.
    void set(size_t index, TaskResult result) {
        if (!keep_) return;
        if (results_.size() <= index) results_.resize(index + 1);
        results_[index] = std::move(result);
    }
    // Nothing when the task left no result.
    const TaskResult& at(size_t index) const { return index < results_.size() ? results_[index] : NONE; }

private:
    static inline const TaskResult NONE{};
    bool keep_ = true;
    std::vector<TaskResult> results_;
};

}  // namespace ortolan
