/*
 * Converts the variant of estimator details into ordered JSON, keeping keys in the order they are
 * written here. estimateDetails visits the variant and overload resolution picks the details
 * function for the type held. Those functions build their objects from shared helpers: the
 * enum-to-text functions, likelihoodFit for a fit that may have stopped early, and chiSquare for a
 * test table. A result that does not apply becomes null in some objects and is left out of others,
 * so a reader of the document must allow for both.
 */
#include "engine/results/estimate_details_json.h"

#include <span>
#include <type_traits>

#include "engine/results/json_numbers.h"

namespace ortolan {

namespace {

using json = nlohmann::ordered_json;

// A null pointer means the fit ran to its end, and likelihoodFit branches on that. The return
// after the switch serves a value outside the enumerators; with no default label, a compiler can
// still warn when a new enumerator has no case.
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

// Has two shapes. A stopped fit holds stop_reason alone, with the numeric keys absent rather than
// null; a completed one holds a null stop_reason followed by the estimate and the three support
// values.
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

// Used just for a removal model whose outcome is noMinimum, to say how its search ended.
const char* searchText(SupportSearch s) {
    switch (s) {
        case SupportSearch::found: return "found";
        case SupportSearch::wideningLimit: return "no minimum within the widenings allowed";
        case SupportSearch::notConverged: return "the minimiser did not converge";
    }
    return "found";
}

// The words written here name the outcome that decides which further keys a removal model carries,
// as the loop over d.models shows.
const char* removalOutcome(RemovalModel::Outcome o) {
    switch (o) {
        case RemovalModel::Outcome::failureCriterion: return "failure criterion not positive";
        case RemovalModel::Outcome::noMinimum: return "no minimum";
        case RemovalModel::Outcome::stopped: return "stopped";
        case RemovalModel::Outcome::fitted: return "fitted";
    }
    return "fitted";
}

// As in stopText, null stands for no early stop, but here it goes through optionalText and the
// other keys of the object are written either way.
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

// The test is needed because building a JSON string from a null character pointer is undefined; a
// null must be turned into a JSON null first.
json optionalText(const char* text) { return text ? json(text) : json(nullptr); }

// In this and the other overloads, a braced list becomes a JSON object only because each element
// is a pair whose first item is a string. An element that breaks that pattern would turn the whole
// list into an array.
json details(const NullDetails& d) { return {{"fit", likelihoodFit(d.fit)}, {"p_hat", jsonNumber(d.phat)}}; }

json details(const DarrochDetails& d) {
    return {{"fit", likelihoodFit(d.fit)}, {"p_hat", jsonNumbers(std::span<const float>(d.phat))}};
}

// c_hat is optional, so it is dereferenced only after the test and its key is kept with a null
// when it is empty.
json details(const ZippinDetails& d) {
    return {{"fit", likelihoodFit(d.fit)},
            {"failure_criterion", d.failureCriterion},
            {"p_hat", jsonNumber(d.phat)},
            {"c_hat", d.chat ? jsonNumber(*d.chat) : json(nullptr)}};
}

json details(const JackknifeDetails& d) {
    // Starting from an explicit array makes an empty list come out as [], where a
    // default-constructed value would come out as null. The other lists in these functions start
    // the same way.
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
        rows.push_back(
            {{"gamma_squared", jsonNumber(r.gamma2)}, {"n_hat", jsonNumber(r.nhat)}, {"se", jsonNumber(r.se)}});
    }
    return {{"stop_reason", optionalText(chaoThStop(d.stop))},
            {"estimates", rows},
            {"p_hat", jsonNumbers(std::span<const float>(d.phat))}};
}

json details(const ChaoDetails& d) {
    return {{"average_p", jsonNumber(d.averageP)}, {"p_hat", jsonNumbers(std::span<const float>(d.phat))}};
}

json details(const PollockOttoDetails& d) { return {{"u", d.u}, {"none_on_last_occasion", d.noneOnLast}}; }

// The keys of each model depend on its outcome. A stopped model has k, outcome, failure_criterion,
// stop_occasion and nhat_c; one that failed the criterion has just the first three. A reader
// should look at outcome before asking for the rest.
json details(const GeneralRemovalDetails& d) {
    json models = json::array();
    for (const RemovalModel& m : d.models) {
        json model = {{"k", m.k}, {"outcome", removalOutcome(m.outcome)}, {"failure_criterion", m.failureCriterion}};
        if (m.outcome == RemovalModel::Outcome::noMinimum) model["search"] = searchText(m.search);
        if (m.outcome == RemovalModel::Outcome::stopped) model["stop_occasion"] = m.stopOccasion;
        // A stopped model already has an estimate, so it shares this key with a fitted one; the
        // statistics below are for fitted models alone.
        if (m.outcome == RemovalModel::Outcome::stopped || m.outcome == RemovalModel::Outcome::fitted) {
            model["nhat_c"] = jsonNumber(m.nhatc);
        }
        if (m.outcome == RemovalModel::Outcome::fitted) {
            // update appends these keys after the ones already set, since the ordered type keeps
            // insertion order and none of them is present yet.
            model.update(json{{"se", jsonNumber(m.se)},
                              {"chi_square", jsonNumber(m.chiSquare)},
                              {"df", m.df},
                              {"probability", jsonNumber(m.probability)},
                              {"p", jsonNumbers(std::span<const float>(m.p))},
                              {"accepted", m.accepted}});
        }
        models.push_back(model);
    }
    // keptModel is optional, and null tells that no model was kept apart from any model number.
    return {
        {"M", d.M}, {"u", d.u}, {"models", models}, {"kept_model", d.keptModel ? json(*d.keptModel) : json(nullptr)}};
}

// Null means the data were accepted; details tests the enum itself, not this text, to decide what
// else to fill in.
const char* mtbRejected(MtbDetails::Rejected r) {
    switch (r) {
        case MtbDetails::Rejected::no: return nullptr;
        case MtbDetails::Rejected::occasions: return "a number of occasions the record cannot hold";
        case MtbDetails::Rejected::screwy: return "some m(i) exceeds M(i)";
        case MtbDetails::Rejected::notAdmissible: return "starting values not admissible";
    }
    return nullptr;
}

const char* mtbSearchEnd(MtbSearch::End e) {
    switch (e) {
        case MtbSearch::End::found: return "found";
        case MtbSearch::End::fitFailed: return "a fit did not converge";
        case MtbSearch::End::limitReached: return "search limit reached";
    }
    return "found";
}

const char* mtbPooling(MtbGoodnessOfFit::Pooling p) {
    switch (p) {
        case MtbGoodnessOfFit::Pooling::noTest: return "no test";
        case MtbGoodnessOfFit::Pooling::oneDegree: return "one degree of freedom";
        case MtbGoodnessOfFit::Pooling::endsNotSparse: return "end cells not sparse";
        case MtbGoodnessOfFit::Pooling::notNeeded: return "not needed";
        case MtbGoodnessOfFit::Pooling::noDegreesLeft: return "no degrees of freedom left";
        case MtbGoodnessOfFit::Pooling::pooled: return "pooled";
    }
    return "no test";
}

// Serves both the unpooled test and the pooled one, so the two tables have the same keys.
json chiSquare(const MtbChiSquare& c) {
    json cells = json::array();
    for (const MtbChiSquare::Cell& cell : c.cells) {
        cells.push_back({{"occasion", cell.occasion},
                         {"observed", jsonNumber(cell.observed)},
                         {"expected", jsonNumber(cell.expected)},
                         {"contribution", jsonNumber(cell.contribution)}});
    }
    // A level needs at least one degree of freedom. With df 0 it is written as null whatever
    // c.level holds, while the cells and the statistic are still given.
    return {{"cells", cells},
            {"chi_square", jsonNumber(c.chiSquare)},
            {"df", c.df},
            {"level", c.df >= 1 ? jsonNumber(c.level) : json(nullptr)}};
}

json details(const MtbDetails& d) {
    json parameters = json::array();
    for (const MtbParameter& p : d.parameters) {
        parameters.push_back({{"estimate", jsonNumber(p.estimate)},
                              {"se", jsonNumber(p.se)},
                              {"cv", jsonNumber(p.cv)},
                              {"lower", jsonNumber(p.lower)},
                              {"upper", jsonNumber(p.upper)}});
    }
    json correlations = json::array();
    // Each row becomes an inner array, so the matrix is written as an array of arrays with the row
    // lengths it has.
    for (const std::vector<double>& row : d.correlations)
        correlations.push_back(jsonNumbers(std::span<const double>(row)));
    json expected = json::array();
    for (const MtbGoodnessOfFit::Expected& e : d.fit.rows) {
        expected.push_back({{"p", jsonNumber(e.p)},
                            {"c", jsonNumber(e.c)},
                            {"Eu", jsonNumber(e.Eu)},
                            {"Em", jsonNumber(e.Em)},
                            {"EM", jsonNumber(e.EM)}});
    }
    // Rejected data were not fitted, yet the search and pooling enums still hold some value that
    // would read as a result. This flag turns those two and the goodness-of-fit table into null;
    // the remaining fields are written as they stand.
    const bool fitted = d.rejected == MtbDetails::Rejected::no;
    return {{"u", jsonNumbers(std::span<const double>(d.u))},
            {"m", jsonNumbers(std::span<const double>(d.m))},
            {"M", jsonNumbers(std::span<const double>(d.M))},
            {"m1_reset", d.m1Reset},
            {"empty_occasion", d.emptyOccasion},
            {"negative_data", d.negative},
            {"rejected", optionalText(mtbRejected(d.rejected))},
            {"search", fitted ? json(mtbSearchEnd(d.search.end)) : json(nullptr)},
            {"increments", d.search.increments},
            {"upper_search_stopped", d.search.upperStopped},
            {"parameters", parameters},
            {"correlations", correlations},
            {"expected", expected},
            {"goodness_of_fit", fitted ? chiSquare(d.fit.test) : json(nullptr)},
            {"pooling", fitted ? json(mtbPooling(d.fit.pooling)) : json(nullptr)},
            {"pooled_test", d.fit.pooled ? chiSquare(*d.fit.pooled) : json(nullptr)}};
}

}  // namespace

// The monostate branch gives null. It has to be if constexpr, because details has no overload for
// monostate and a plain if would still compile the call. decay_t removes the const reference
// before the comparison, and the stated return type lets both branches yield json. A new
// alternative in the variant needs its own details overload above.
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
