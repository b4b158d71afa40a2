#include "engine/results/task_fields.h"

#include <array>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>
#include <string>

#include "engine/results/json_numbers.h"

namespace ortolan {

namespace {

using json = nlohmann::ordered_json;

// The estimator code of the card language suggested for model 1..7.
constexpr std::array<std::string_view, 7> SUGGESTED_CODES = {"null", "jack", "zipp", "remo", "darr", "mth-", "mtb-"};

json selectionTest(const SelectionTest& t) {
    json test = {
        {"test", std::string(t.name)},
        {"null_model", modelText(t.nullModel)},
        {"alternative_model", (t.againstNotModel ? "not " : "") + modelText(t.alternative)},
        {"performed", t.performed},
        {"chi_square", t.performed ? jsonNumber(t.chisq) : json(nullptr)},
        {"df", t.ndf},
        {"probability", jsonNumber(t.probability)},
    };
    if (t.failureCriterion) {
        test["failure_criterion"] = *t.failureCriterion;
        if (*t.failureCriterion <= 0) test["df"] = nullptr;
    }
    if (!t.performed) {
        test["reason"] = t.failureCriterion && *t.failureCriterion <= 0 ? "failure criterion not positive"
                                                                         : "expected values too small";
    }
    return test;
}

json uniformityTest(const UniformityTest& t) {
    return {
        {"observed", t.OBS},
        {"expected", jsonNumbers(std::span<const float>(t.E))},
        {"chi_square_terms", jsonNumbers(std::span<const float>(t.CHI))},
        {"chi_square", jsonNumber(t.X2)},
        {"df", t.NDF},
        {"probability", jsonNumber(t.P)},
    };
}

// An interval as [lower, upper], a bound not found null; null when the
// estimator did not work the interval out.
json interval(const Interval& i) {
    if (!i.computed()) return nullptr;
    const auto bound = [](const Bound& b) { return b.found() ? json(b.value) : json(nullptr); };
    return json::array({bound(i.lower), bound(i.upper)});
}

}  // namespace

json estimateEntry(const Estimate& e) {
    json curve = json::array();
    for (const ProfilePoint& p : e.profileCurve) curve.push_back({{"N", jsonNumber(p.N)}, {"support", jsonNumber(p.support)}});
    json notes = json::array();
    for (const std::string& note : e.notes) notes.push_back(jsonText(note));
    return {
        {"code", std::string(e.code)},
        {"model", std::string(e.model)},
        {"n_hat", e.nhat ? jsonNumber(*e.nhat) : json(nullptr)},
        {"se", e.se ? jsonNumber(*e.se) : json(nullptr)},
        {"lognormal_interval", interval(e.lognormal)},
        {"profile_interval", interval(e.profile)},
        {"interval_handed_on", &e.handedOn() == &e.profile ? "profile" : "lognormal"},
        {"profile_curve", curve},
        {"notes", notes},
    };
}

json taskFields(const PopulationEstimates& p) {
    json estimates = json::array();
    for (const Estimate& e : p.estimates) estimates.push_back(estimateEntry(e));
    return {{"occasions", p.occasions}, {"estimates", estimates}};
}

json taskFields(const Estimate& e) { return {{"estimates", json::array({estimateEntry(e)})}}; }

namespace {

json matrixRows(const std::vector<std::vector<double>>& rows) {
    json array = json::array();
    for (const std::vector<double>& row : rows) array.push_back(jsonNumbers(std::span<const double>(row)));
    return array;
}

json densityFit(const DensityFit& f) {
    json fit = {
        {"grids", f.NGRID},
        {"trap_interval", jsonNumber(f.INTERV)},
        {"conversion", jsonNumber(f.CONV)},
        {"starting_density", jsonNumber(f.D0)},
        {"starting_strip_width", jsonNumber(f.W0)},
        {"y", jsonNumbers(std::span<const float>(f.y))},
        {"a", jsonNumbers(std::span<const float>(f.a))},
        {"b", jsonNumbers(std::span<const float>(f.b))},
        {"starting_covariance", matrixRows(f.startingCovariance)},
        {"stopped", f.zeroVariance},
    };
    if (f.zeroVariance) {
        fit["stop_reason"] = "zero variance for a grid";
        return fit;
    }
    fit.update(json{
        {"evaluations", f.evaluations},
        {"significant_digits", f.digits},
        {"converged", f.IERR == 0},
        {"minimiser_status", f.IERR},
        {"fitted", jsonNumbers(std::span<const double>(f.fitted))},
        {"multiple_correlation", jsonNumber(f.R)},
        {"density", jsonNumber(f.D)},
        {"density_se", jsonNumber(f.SED)},
        {"strip_width", jsonNumber(f.W)},
        {"strip_width_se", jsonNumber(f.SEW)},
        {"covariance", jsonNumber(f.covariance)},
        {"correlation", jsonNumber(f.correlation)},
        {"z", jsonNumber(f.z)},
        {"probability", jsonNumber(f.probability)},
        {"final_covariance", f.direct ? json(nullptr) : matrixRows(f.finalCovariance)},
        {"surface", f.surface},
    });
    return fit;
}

}  // namespace

json taskFields(const DensityEstimation& d) {
    json passes = json::array();
    for (const DensityPass& p : d.passes) {
        json grids = json::array();
        for (const DensityGrid& g : p.grids) {
            grids.push_back({
                {"card", jsonText(g.card)},
                {"x", jsonNumbers(std::vector<float>{g.XLO, g.XHI})},
                {"y", jsonNumbers(std::vector<float>{g.YLO, g.YHI})},
                {"occasions", g.occasions},
                {"estimate", estimateEntry(g.estimate)},
                {"n_hat", jsonNumber(g.NHAT)},
                {"se", jsonNumber(g.SE)},
                {"used", g.used},
                {"area", g.used ? jsonNumber(g.AREA) : json(nullptr)},
                {"density", g.used ? jsonNumber(g.Y) : json(nullptr)},
                {"density_se", g.used ? jsonNumber(g.SEY) : json(nullptr)},
            });
        }
        passes.push_back({{"code", std::string(ESTIMATOR_NAMES[static_cast<size_t>(p.code - 1)].code)},
                          {"grids", grids},
                          {"fit", p.fit ? densityFit(*p.fit) : json(nullptr)}});
    }
    return {{"passes", passes}};
}

json taskFields(const DensityFit& f) { return {{"fit", densityFit(f)}}; }

json taskFields(const CaptureSummary& s) {
    return {
        {"occasions", s.occasions},
        {"animals", s.animals},
        {"max_x", jsonNumber(s.XMAX)},
        {"max_y", jsonNumber(s.YMAX)},
        {"layout", s.layout},
        {"format", jsonText(s.format)},
        {"source", jsonText(s.source)},
        {"label", jsonText(s.label)},
        {"distance_summary", s.distanceSummary},
    };
}

json taskFields(const ModelSelection& m) {
    json fields = {
        {"statistics",
         {{"t", m.occasions.size()}, {"occasions", m.occasions}, {"n", m.n}, {"M", m.M}, {"u", m.u}, {"f", m.f}}},
        {"stopped", m.stopped},
        {"tests", json::array()},
        {"frequency_table", json::array()},
        {"criteria", nullptr},
        {"best_model", nullptr},
        {"second_model", nullptr},
        {"selected_model", modelText(m.MODSEL)},
        {"suggested_estimator", nullptr},
    };
    if (m.stopped) fields["stop_reason"] = "no recaptures";
    for (const SelectionTest& t : m.tests) fields["tests"].push_back(selectionTest(t));
    for (const FrequencyTestRow& r : m.frequencyRows) {
        fields["frequency_table"].push_back({{"captures", r.captures},
                                             {"chi_square", jsonNumber(r.chisq)},
                                             {"df", r.ndf},
                                             {"probability", jsonNumber(r.probability)}});
    }
    if (m.choice) {
        json criteria = json::object();
        for (int32_t k = 1; k <= MODEL_COUNT; ++k) criteria[modelText(k)] = jsonNumber(m.choice->criteria[k - 1]);
        fields["criteria"] = criteria;
        fields["best_model"] = modelText(m.choice->chosen);
        if (m.choice->second != 0) fields["second_model"] = modelText(m.choice->second);
    }
    if (m.MODSEL >= 1 && m.MODSEL <= 7) fields["suggested_estimator"] = std::string(SUGGESTED_CODES[m.MODSEL - 1]);
    return fields;
}

json taskFields(const ClosureTest& t) {
    json fields = {
        {"occasions", t.occasions},
        {"stopped", t.noAnimals},
        {"z", t.noAnimals ? json(nullptr) : jsonNumber(t.z)},
        {"probability", t.noAnimals ? json(nullptr) : jsonNumber(t.probability)},
        {"frequency_table", json::array()},
    };
    if (t.noAnimals) fields["stop_reason"] = "no animals were captured";
    for (const ClosureRow& r : t.rows) {
        fields["frequency_table"].push_back({{"captures", r.captures},
                                             {"animals", r.animals},
                                             {"span_sum", r.spanSum},
                                             {"z", jsonNumber(r.z)},
                                             {"probability", jsonNumber(r.probability)}});
    }
    return fields;
}

json taskFields(const UniformDensityTest& t) {
    json counts = json::array();
    for (int32_t r = 0; r < t.grid.NROW; ++r) {
        const auto first = t.stationCounts.begin() + static_cast<std::ptrdiff_t>(r) * t.grid.NCOL;
        counts.push_back(std::vector<int32_t>(first, first + t.grid.NCOL));
    }
    return {
        {"grid", {{"columns", t.grid.NCOL}, {"rows", t.grid.NROW}, {"rings", t.NRING}}},
        {"station_counts", counts},
        {"rows_test", uniformityTest(t.rows)},
        {"columns_test", uniformityTest(t.columns)},
        {"rings_test", t.rings ? uniformityTest(*t.rings) : json(nullptr)},
    };
}

json taskFields(const TaskResult& result) {
    return std::visit(
        [](const auto& value) -> json {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
                return json::object();
            } else {
                return taskFields(value);
            }
        },
        result);
}

}  // namespace ortolan
