#include "engine/results/estimate_details_json.h"

#include <span>
#include <type_traits>

#include "engine/results/json_numbers.h"

namespace ortolan {

namespace {

using json = nlohmann::ordered_json;

const char* stopText(LikelihoodFit::Stop stop) {
    switch (stop) {
        case LikelihoodFit::Stop::none: return nullptr;
        case LikelihoodFit::Stop::noRecaptures: return "no recaptures";
        case LikelihoodFit::Stop::failureCriterion: return "failure criterion not positive";
        case LikelihoodFit::Stop::wideningLimit: return "no minimum within the widenings allowed";
        case LikelihoodFit::Stop::notConverged: return "the minimiser did not converge";
    }
    return nullptr;
}

json likelihoodFit(const LikelihoodFit& f) {
    const char* stop = stopText(f.stop);
    json fit = {{"stop_reason", stop ? json(stop) : json(nullptr)}};
    if (stop) return fit;
    fit.update(json{
        {"nhat_c", jsonNumber(f.nhatc)},
        {"support_at_minimum", jsonNumber(f.support.minimum)},
        {"support_at_lower", jsonNumber(f.support.atLower)},
        {"support_at_upper", jsonNumber(f.support.atUpper)},
    });
    return fit;
}

const char* searchText(SupportSearch s) {
    switch (s) {
        case SupportSearch::found: return "found";
        case SupportSearch::wideningLimit: return "no minimum within the widenings allowed";
        case SupportSearch::notConverged: return "the minimiser did not converge";
    }
    return "found";
}

const char* removalOutcome(RemovalModel::Outcome o) {
    switch (o) {
        case RemovalModel::Outcome::failureCriterion: return "failure criterion not positive";
        case RemovalModel::Outcome::noMinimum: return "no minimum";
        case RemovalModel::Outcome::stopped: return "stopped";
        case RemovalModel::Outcome::fitted: return "fitted";
    }
    return "fitted";
}

const char* chaoThStop(ChaoThDetails::Stop s) {
    switch (s) {
        case ChaoThDetails::Stop::none: return nullptr;
        case ChaoThDetails::Stop::fewOccasions: return "fewer than three occasions";
        case ChaoThDetails::Stop::noAnimals: return "no animals";
        case ChaoThDetails::Stop::oneOccasion: return "all captures on one occasion";
        case ChaoThDetails::Stop::noRecaptures: return "no recaptures";
        case ChaoThDetails::Stop::zeroCoverage: return "an estimated coverage of 0";
    }
    return nullptr;
}

const char* jackRemark(JackInterpolation::Remark r) {
    switch (r) {
        case JackInterpolation::Remark::none: return nullptr;
        case JackInterpolation::Remark::mostSeen: return "most of the population have been seen";
        case JackInterpolation::Remark::illConditioned: return "the first-order estimate is taken as a best guess";
    }
    return nullptr;
}

const char* jackAnimals(JackknifeDetails::Animals a) {
    switch (a) {
        case JackknifeDetails::Animals::some: return "some";
        case JackknifeDetails::Animals::none: return "none";
        case JackknifeDetails::Animals::one: return "one";
    }
    return "some";
}

json optionalText(const char* text) { return text ? json(text) : json(nullptr); }

json details(const NullDetails& d) { return {{"fit", likelihoodFit(d.fit)}, {"p_hat", jsonNumber(d.phat)}}; }

json details(const DarrochDetails& d) {
    return {{"fit", likelihoodFit(d.fit)}, {"p_hat", jsonNumbers(std::span<const float>(d.phat))}};
}

json details(const ZippinDetails& d) {
    return {{"fit", likelihoodFit(d.fit)},
            {"failure_criterion", d.failureCriterion},
            {"p_hat", jsonNumber(d.phat)},
            {"c_hat", d.chat ? jsonNumber(*d.chat) : json(nullptr)}};
}

json details(const JackknifeDetails& d) {
    json orders = json::array();
    for (const JackknifeOrder& o : d.orders) {
        orders.push_back({{"n_hat", jsonNumber(o.nhat)},
                          {"se", jsonNumber(o.se)},
                          {"lower", jsonNumber(o.lower)},
                          {"upper", jsonNumber(o.upper)},
                          {"chi_square", jsonNumber(o.chiSquare)},
                          {"power", jsonNumber(o.power)},
                          {"weight", jsonNumber(o.weight)}});
    }
    return {{"animals", jackAnimals(d.animals)},
            {"orders", orders},
            {"interpolated_n_hat", jsonNumber(d.interpolation.nhat)},
            {"remark", optionalText(jackRemark(d.interpolation.remark))},
            {"average_p", jsonNumber(d.interpolation.averageP)}};
}

json details(const ChaoThDetails& d) {
    json rows = json::array();
    for (const ChaoThDetails::Row& r : d.rows) {
        rows.push_back({{"gamma_squared", jsonNumber(r.gamma2)}, {"n_hat", jsonNumber(r.nhat)}, {"se", jsonNumber(r.se)}});
    }
    return {{"stop_reason", optionalText(chaoThStop(d.stop))},
            {"estimates", rows},
            {"p_hat", jsonNumbers(std::span<const float>(d.phat))}};
}

json details(const ChaoDetails& d) {
    return {{"average_p", jsonNumber(d.averageP)}, {"p_hat", jsonNumbers(std::span<const float>(d.phat))}};
}

json details(const PollockOttoDetails& d) { return {{"u", d.u}, {"none_on_last_occasion", d.noneOnLast}}; }

json details(const GeneralRemovalDetails& d) {
    json models = json::array();
    for (const RemovalModel& m : d.models) {
        json model = {{"k", m.k}, {"outcome", removalOutcome(m.outcome)}, {"failure_criterion", m.failureCriterion}};
        if (m.outcome == RemovalModel::Outcome::noMinimum) model["search"] = searchText(m.search);
        if (m.outcome == RemovalModel::Outcome::stopped) model["stop_occasion"] = m.stopOccasion;
        if (m.outcome == RemovalModel::Outcome::stopped || m.outcome == RemovalModel::Outcome::fitted) {
            model["nhat_c"] = jsonNumber(m.nhatc);
        }
        if (m.outcome == RemovalModel::Outcome::fitted) {
            model.update(json{{"se", jsonNumber(m.se)},
                              {"chi_square", jsonNumber(m.chiSquare)},
                              {"df", m.df},
                              {"probability", jsonNumber(m.probability)},
                              {"p", jsonNumbers(std::span<const float>(m.p))},
                              {"accepted", m.accepted}});
        }
        models.push_back(model);
    }
    return {{"M", d.M}, {"u", d.u}, {"models", models},
            {"kept_model", d.keptModel ? json(*d.keptModel) : json(nullptr)}};
}

}  // namespace

nlohmann::ordered_json estimateDetails(const EstimateDetails& d) {
    return std::visit(
        [](const auto& value) -> json {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
                return nullptr;
            } else {
                return details(value);
            }
        },
        d);
}

}  // namespace ortolan
