#pragma once

#include <nlohmann/json.hpp>

#include "engine/results/task_results.h"

namespace ortolan {

// The fields a task's result value adds to its entry in the results
// document (an object; empty for a task without a result).
nlohmann::ordered_json taskFields(const TaskResult& result);

nlohmann::ordered_json taskFields(const CaptureSummary& summary);
nlohmann::ordered_json taskFields(const ModelSelection& selection);
nlohmann::ordered_json taskFields(const ClosureTest& test);
nlohmann::ordered_json taskFields(const UniformDensityTest& test);

}  // namespace ortolan
