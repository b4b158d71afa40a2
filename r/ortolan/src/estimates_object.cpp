#include "estimates_object.h"

#include <optional>
#include <string_view>

#include "data_frame.h"
#include "engine/core/estimator_descriptions.h"
#include "engine/results/json_numbers.h"

namespace ortolan::r {

namespace {

using json = nlohmann::ordered_json;

SEXP textOf(std::string_view s) { return Rf_mkCharLenCE(s.data(), static_cast<int>(s.size()), CE_UTF8); }

// As the document gives a 32-bit real; NA for none or not finite.
double documentNumber(const std::optional<float>& v) {
    if (!v) return NA_REAL;
    const json number = jsonNumber(*v);
    return number.is_number() ? number.get<double>() : NA_REAL;
}

int boundValue(const Bound& b) { return b.found() ? b.value : NA_INTEGER; }

// The estimator that model selection suggests, when it chose among the
// same occasions; nothing known without a model selection.
std::optional<std::string> suggestedCode(const std::vector<int32_t>* occasions, const TaskContext& context) {
    if (context.selection == nullptr || occasions == nullptr) return std::nullopt;
    const json statistics = context.selection->value("statistics", json::object());
    if (statistics.value("occasion_list", json::array()) != json(*occasions)) return std::nullopt;
    const json code = context.selection->value("suggested_estimator", json());
    return code.is_string() ? code.get<std::string>() : std::string();
}

SEXP profilesFrame(const std::vector<Estimate>& estimates) {
    R_xlen_t n = 0;
    for (const Estimate& e : estimates) n += static_cast<R_xlen_t>(e.profileCurve.size());
    Rcpp::CharacterVector code(n);
    Rcpp::NumericVector N(n), support(n);
    R_xlen_t i = 0;
    for (const Estimate& e : estimates) {
        if (e.profileCurve.empty()) continue;
        const Rcpp::String name(textOf(e.code));
        for (const ProfilePoint& p : e.profileCurve) {
            SET_STRING_ELT(code, i, name.get_sexp());
            N[i] = p.N;
            support[i++] = p.support;
        }
    }
    DataFrame frame(n);
    frame.add("code", code);
    frame.add("N", N);
    frame.add("support", support);
    return frame.make({});
}

Bound boundOfDocument(const json& v) { return v.is_number() ? Bound::at(v.get<int32_t>()) : Bound::missing(); }

Interval intervalOfDocument(const json& v) {
    if (!v.is_array() || v.size() != 2) return Interval{};
    return {boundOfDocument(v[0]), boundOfDocument(v[1])};
}

std::optional<float> realOfDocument(const json& v) {
    return v.is_number() ? std::optional<float>(v.get<float>()) : std::nullopt;
}

}  // namespace

SEXP estimatesObject(const std::string& task, const std::string& card, const std::vector<Estimate>& estimates,
                     const std::vector<int32_t>* occasions, const TaskContext& context) {
    const auto n = static_cast<R_xlen_t>(estimates.size());
    Rcpp::CharacterVector code(n), model(n), estimator(n), interval(n), note(n);
    Rcpp::NumericVector nhat(n), se(n);
    Rcpp::IntegerVector lower(n), upper(n), profileLower(n), profileUpper(n);
    Rcpp::LogicalVector suggested(n);
    const std::optional<std::string> chosen = suggestedCode(occasions, context);
    for (R_xlen_t i = 0; i < n; ++i) {
        const Estimate& e = estimates[static_cast<size_t>(i)];
        code[i] = textOf(e.code);
        model[i] = textOf(e.model);
        estimator[i] = textOf(e.name);
        nhat[i] = documentNumber(e.nhat);
        se[i] = documentNumber(e.se);
        lower[i] = boundValue(e.lognormal.lower);
        upper[i] = boundValue(e.lognormal.upper);
        profileLower[i] = boundValue(e.profile.lower);
        profileUpper[i] = boundValue(e.profile.upper);
        interval[i] = &e.handedOn() == &e.profile ? "profile" : "lognormal";
        // The estimators' notes are ASCII, the same in the engine's
        // character set and in UTF-8.
        std::string joined;
        for (const std::string& text : e.notes) joined += (joined.empty() ? "" : " ") + text;
        note[i] = joined.empty() ? NA_STRING : textOf(joined);
        suggested[i] = chosen ? static_cast<int>(*chosen == e.code) : NA_LOGICAL;
    }
    DataFrame frame(n);
    frame.add("code", code);
    frame.add("model", model);
    frame.add("estimator", estimator);
    frame.add("n_hat", nhat);
    frame.add("se", se);
    frame.add("lower", lower);
    frame.add("upper", upper);
    frame.add("profile_lower", profileLower);
    frame.add("profile_upper", profileUpper);
    frame.add("interval", interval);
    frame.add("note", note);
    frame.add("suggested", suggested);
    frame.attribute("task", Rcpp::CharacterVector::create(task));
    frame.attribute("card", Rcpp::CharacterVector::create(card));
    frame.attribute("occasions",
                    occasions ? Rcpp::IntegerVector(occasions->begin(), occasions->end()) : Rcpp::IntegerVector());
    frame.attribute("animals", Rcpp::IntegerVector::create(context.animals.value_or(NA_INTEGER)));
    Rcpp::CharacterVector selected(1);
    selected[0] = chosen ? textOf(context.selection->value("selected_model", "")) : NA_STRING;
    frame.attribute("selected_model", selected);
    frame.attribute("profiles", profilesFrame(estimates));
    return frame.make({"ortolan_estimates"});
}

std::vector<Estimate> estimatesOfDocument(const json& fields) {
    std::vector<Estimate> estimates;
    for (const json& entry : fields.value("estimates", json::array())) {
        const std::string code = entry.value("code", "");
        const EstimatorDescription* described = nullptr;
        for (const EstimatorDescription& d : ESTIMATOR_DESCRIPTIONS) {
            if (d.code == code) described = &d;
        }
        if (described == nullptr)
            Rcpp::stop("the document holds an estimate of the unknown estimator \"" + code + "\"");
        Estimate e(described->number);
        e.nhat = realOfDocument(entry.value("n_hat", json()));
        e.se = realOfDocument(entry.value("se", json()));
        e.lognormal = intervalOfDocument(entry.value("lognormal_interval", json()));
        e.profile = intervalOfDocument(entry.value("profile_interval", json()));
        for (const json& p : entry.value("profile_curve", json::array())) {
            const json N = p.value("N", json()), support = p.value("support", json());
            if (N.is_number() && support.is_number())
                e.profileCurve.push_back({N.get<double>(), support.get<double>()});
        }
        for (const json& note : entry.value("notes", json::array())) {
            if (note.is_string()) e.notes.push_back(note.get<std::string>());
        }
        estimates.push_back(std::move(e));
    }
    return estimates;
}

}  // namespace ortolan::r
