#include <cmath>
#include <map>

#include "engine/results/figures/figures.h"
#include "engine/results/report/section.h"

namespace ortolan::report {

void simulationSection(Section& section) {
    const auto trueN = number(section.take("population_size"));
    const Json* replicates = section.take("replicates");
    if (replicates == nullptr || !replicates->is_object()) return;
    const std::vector<double> nHat = numbers(member(*replicates, "n_hat"));
    const auto& models = elements(member(*replicates, "model"));

    // One histogram per estimator model that gave estimates; a replicate
    // without an estimate (null) is left out.
    std::map<std::string, std::vector<double>> byModel;
    for (std::size_t r = 0; r < nHat.size(); ++r) {
        if (!std::isfinite(nHat[r])) continue;
        byModel[r < models.size() ? text(&models[r]) : std::string()].push_back(nHat[r]);
    }
    for (const auto& [model, values] : byModel) {
        figures::Histogram histogram;
        histogram.values = values;
        histogram.trueValue = trueN;
        double sum = 0.0;
        for (double v : values) sum += v;
        histogram.average = sum / static_cast<double>(values.size());
        const std::string of = model.empty() ? "" : " under " + model;
        section.figure("Replicate estimates" + of + " (" + std::to_string(values.size()) +
                           " replicates), the true N and their average marked",
                       [&](const figures::FigureName& name) { return figures::replicateHistogram(histogram, name); });
    }
}

}  // namespace ortolan::report
