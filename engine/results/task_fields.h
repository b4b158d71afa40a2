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
nlohmann::ordered_json taskFields(const PopulationEstimates& estimates);
// Task read population: the one estimate of its estimator.
nlohmann::ordered_json taskFields(const Estimate& estimate);

nlohmann::ordered_json taskFields(const DensityEstimation& density);
// Task read density: its fit.
nlohmann::ordered_json taskFields(const DensityFit& fit);

nlohmann::ordered_json taskFields(const SimulationSummary& simulation);

// Task spatial density: its settings, data, estimates and what the
// report's figures draw (spatial_json.h).
nlohmann::ordered_json taskFields(const SpatialDensity& density);
// Task likelihood models: the occasions used, M(t+1), and the table
// (model_table_json.h).
nlohmann::ordered_json taskFields(const LikelihoodModels& models);

// One estimator block: its code and model, N-hat, SE, the two intervals, the
// interval it hands on, the profile curve and its notes.
nlohmann::ordered_json estimateEntry(const Estimate& estimate);

}  // namespace ortolan
