/*
 * Lays out a spatial capture-recapture fit: its settings, data, estimates and quality as tables,
 * then the trap map, detection function, mask contours and density profile as figures.
 * spatialSection takes the members of the task one after another and hands them to small table
 * builders. The figures are fed from point lists, where a point lacking a needed coordinate is
 * dropped whole so that the parallel arrays stay in step. The trap positions are gathered once and
 * serve both the trap map and the mask contours.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/results/figures/figures.h"
#include "engine/results/report/section.h"

namespace ortolan::report {
namespace {

// Each pair is the member name in the estimates and the label the reader sees. The order here is
// the order of the table's rows, and a parameter the fit does not have, such as z, is simply
// passed over.
const char* const PARAMETERS[][2] = {
    {"D", "density D (animals per hectare)"},
    {"g0", "g0 (detection at distance 0)"},
    {"sigma", "sigma (metres)"},
    {"z", "z (hazard-rate shape)"},
};

// Anything but a boolean, a missing value included, goes through text, so a setting stored in
// another form is not forced into yes or no.
std::string yesNo(const Json* value) {
    if (value == nullptr || !value->is_boolean()) return text(value);
    return value->get<bool>() ? "yes" : "no";
}

// The settings are taken as a whole by the caller, so a member without a row here is not picked up
// by the listing of remaining values. A new setting needs its own row.
void settingsTable(Section& section, const Json* settings) {
    if (settings == nullptr || !settings->is_object()) return;
    Table table("Settings", {"Setting", "Value"}, {false, false});
    table.row({"trap file", text(*settings, "traps")});
    table.row({"capture file", text(*settings, "captures")});
    // The mask comes either from a file or from a buffer and a number of points. Once a file is
    // named, the buffer and nx rows are left out even if the settings hold them.
    if (const std::string mask = text(*settings, "mask"); !mask.empty()) {
        table.row({"mask file", mask});
    } else {
        table.row({"mask buffer (metres)", formatNumber(number(*settings, "buffer"), "")});
        table.row({"mask points across (nx)", formatNumber(number(*settings, "nx"), "")});
    }
    table.row({"detector", text(*settings, "detector")});
    table.row({"detection function", text(*settings, "detection")});
    const Json* conditional = member(*settings, "conditional");
    // There is no row unless the setting is a boolean, since either wording would claim a
    // likelihood that the document does not state.
    if (conditional != nullptr && conditional->is_boolean()) {
        table.row({"likelihood", conditional->get<bool>() ? "conditional on detection, D = n / a" : "full, Poisson n"});
    }
    table.row({"profile interval of D asked for", yesNo(member(*settings, "profile"))});
    section.table(table);
}

// The data and the mask are independent: either may be absent and the other still gets its rows. A
// quantity missing from a present object keeps its row with a blank value.
void dataTable(Section& section, const Json* data, const Json* mask) {
    Table table("Data and mask", {"Quantity", "Value"}, {false, true});
    if (data != nullptr && data->is_object()) {
        for (const auto& [key, label] : {std::pair{"animals", "animals caught"}, std::pair{"detections", "detections"},
                                         std::pair{"traps", "traps"}, std::pair{"occasions", "occasions"}}) {
            table.row({label, formatNumber(number(*data, key), "")});
        }
    }
    if (mask != nullptr && mask->is_object()) {
        table.row({"mask points", formatNumber(number(*mask, "points"), "")});
        table.row({"mask spacing (metres)", formatNumber(number(*mask, "spacing"), "")});
        table.row({"mask area (hectares)", formatNumber(number(*mask, "area_ha"), "")});
    }
    section.table(table);
}

void estimatesTable(Section& section, const Json* estimates) {
    if (estimates == nullptr || !estimates->is_object()) return;
    Table table("Estimates (95% Wald intervals on the link scale, back-transformed)",
                {"Parameter", "Link", "Estimate", "SE", "Lower 95%", "Upper 95%"},
                {false, false, true, true, true, true});
    // The rows follow PARAMETERS, not the document, so a parameter unknown to that list is not
    // shown. A missing number leaves its cell blank without losing the row.
    for (const auto& [key, label] : PARAMETERS) {
        const Json* e = member(*estimates, key);
        if (e == nullptr || !e->is_object()) continue;
        table.row({label, text(*e, "link"), formatNumber(number(*e, "estimate"), ""),
                   formatNumber(number(*e, "se"), ""), formatNumber(number(*e, "lower"), ""),
                   formatNumber(number(*e, "upper"), "")});
    }
    section.table(table);
}

// Unlike the other tables this one takes its members from the task entry itself, each one
// separately, because they are scalars at the top level and not parts of one object.
void fitTable(Section& section) {
    Table table("The fit", {"Quantity", "Value"}, {false, true});
    table.row({"log-likelihood ln L", formatNumber(number(section.take("log_likelihood")), "")});
    table.row({"parameters K", formatNumber(number(section.take("parameters")), "")});
    // An AICc without a number is put into words, because a blank would hide that the criterion
    // does not exist for so small a sample.
    table.row({"AICc", formatNumber(number(section.take("aicc")), "not defined (n <= K + 1)")});
    table.row({"effective sampling area (hectares)", formatNumber(number(section.take("esa")), "")});
    const Json* profile = section.take("profile_interval");
    if (profile != nullptr && profile->is_object()) {
        // Each bound is judged alone, so an interval open on one side can read "0.8 to not found".
        table.row({"profile-likelihood interval of D", formatNumber(number(*profile, "lower"), "not found") + " to " +
                                                           formatNumber(number(*profile, "upper"), "not found")});
    }
    const Json* converged = section.take("converged");
    // The reason is taken whatever the fit's outcome, which marks it as shown, but it is printed
    // only after a "no".
    const std::string reason = text(section.take("reason"));
    if (converged != nullptr && converged->is_boolean()) {
        table.row({"converged", converged->get<bool>() ? "yes" : "no" + (reason.empty() ? "" : ": " + reason)});
    }
    section.table(table);
}

// The traps by identifier, and each animal's captures as places.
figures::TrapLayout trapLayout(const Json* traps, const Json* animals) {
    figures::TrapLayout layout;
    std::map<std::string, std::pair<double, double>> where;
    for (const Json& t : elements(traps)) {
        const auto x = number(t, "x"), y = number(t, "y");
        if (!x || !y) continue;
        layout.trapX.push_back(*x);
        layout.trapY.push_back(*y);
        where[text(t, "id")] = {*x, *y};
    }
    for (const Json& a : elements(animals)) {
        std::vector<std::pair<double, double>> track;
        for (const Json& c : elements(member(a, "captures"))) {
            const auto at = where.find(text(c, "trap"));
            if (at != where.end()) track.push_back(at->second);
        }
        if (!track.empty()) layout.tracks.push_back(std::move(track));
    }
    return layout;
}

}  // namespace

// The pointers to the settings and the mask are kept after their tables are made, because the
// figures further down read more from them.
void spatialSection(Section& section) {
    const Json* settings = section.take("settings");
    settingsTable(section, settings);
    const Json* mask = section.take("mask");
    dataTable(section, section.take("data"), mask);
    estimatesTable(section, section.take("estimates"));
    fitTable(section);
    for (const Json& w : elements(section.take("warnings"))) section.warning(text(&w));

    const Json* traps = section.take("traps");
    const figures::TrapLayout layout = trapLayout(traps, section.take("animals"));
    // Without a single placed trap there is nothing to draw, and no track can exist either.
    if (!layout.trapX.empty()) {
        section.figure("The traps, with each animal's captures joined in order of occasion",
                       [&](const figures::FigureName& name) { return figures::trapLayout(layout, name); });
    }

    figures::DetectionFunctionCurve curve;
    for (const Json& p : elements(section.take("detection_curve"))) {
        const auto d = number(p, "distance"), g = number(p, "g");
        if (!d || !g) continue;
        curve.distance.push_back(*d);
        curve.g.push_back(*g);
        // A missing bound becomes NaN, not a dropped point, so the curve keeps its place and all
        // four arrays keep the same length.
        curve.lower.push_back(number(p, "lower").value_or(NAN));
        curve.upper.push_back(number(p, "upper").value_or(NAN));
    }
    if (settings != nullptr && settings->is_object()) {
        const std::string detection = text(*settings, "detection");
        // Any detection text other than the two named here, an empty one included, is labelled
        // half-normal, so a new detection function needs its own case. Without settings the label
        // is left as the curve was created.
        curve.function = detection == "hazard"        ? "hazard-rate detection function"
                         : detection == "exponential" ? "negative exponential detection function"
                                                      : "half-normal detection function";
    }
    // A curve needs at least two points to be a line.
    if (curve.distance.size() >= 2) {
        section.figure("The fitted detection function g(d) with its pointwise 95% interval",
                       [&](const figures::FigureName& name) { return figures::detectionFunctionCurve(curve, name); });
    }

    figures::MaskDetection detection;
    if (mask != nullptr && mask->is_object()) {
        detection.spacing = number(*mask, "spacing").value_or(NAN);
        // The mask was taken above, so its inner list can be read with member and still counts as
        // shown.
        for (const Json& p : elements(member(*mask, "detection_probability"))) {
            const auto x = number(p, "x"), y = number(p, "y"), pDot = number(p, "p");
            if (!x || !y || !pDot) continue;
            detection.x.push_back(*x);
            detection.y.push_back(*y);
            detection.p.push_back(*pDot);
        }
    }
    // Copied from the layout so that the contours and the trap map show the same traps.
    detection.trapX = layout.trapX;
    detection.trapY = layout.trapY;
    if (!detection.x.empty()) {
        section.figure(
            "The mask, with the chance p.(x) that an animal centred at x is caught at least once, as contours",
            [&](const figures::FigureName& name) { return figures::maskContours(detection, name); });
    }

    figures::Profile profile;
    profile.parameterLabel = "Density D (animals per hectare)";
    profile.estimateLabel = "estimate D-hat";
    profile.wholeBounds = false;  // the fit's bounds are the crossings themselves
    std::vector<double> logLikelihoods;
    for (const Json& p : elements(section.take("profile_curve"))) {
        const auto D = number(p, "D"), lnL = number(p, "log_likelihood");
        // Both values are required, because the support worked out below is matched to the
        // densities by position.
        if (!D || !lnL) continue;
        profile.n.push_back(*D);
        logLikelihoods.push_back(*lnL);
    }
    // The estimates were already taken for their table; this second look only fetches D-hat,
    // without which the profile is not drawn.
    const Json* estimates = member(section.task(), "estimates");
    const Json* D = estimates != nullptr ? member(*estimates, "D") : nullptr;
    const auto dHat = D != nullptr ? number(*D, "estimate") : std::nullopt;
    if (profile.n.size() >= 2 && dHat) {
        // The support is the drop of the profile below its maximum, at
        // D-hat, a point of the curve. (The curve is of the full
        // likelihood, also in a conditional fit, whose ln L differs from it
        // by a constant.)
        const double highest = *std::max_element(logLikelihoods.begin(), logLikelihoods.end());
        // For log-likelihoods of -120, -118.5 and -119 the highest is -118.5 and the support
        // becomes 1.5, 0 and 0.5. A constant added to each value cancels out in the subtraction.
        for (double v : logLikelihoods) profile.support.push_back(highest - v);
        profile.nHat = *dHat;
        if (const Json* interval = member(section.task(), "profile_interval");
            interval != nullptr && interval->is_object()) {
            // Either bound may stay unset, matching a side on which the interval was not found.
            profile.lower = number(*interval, "lower");
            profile.upper = number(*interval, "upper");
        }
        section.figure("Profile log-likelihood of the density D in task " + std::to_string(section.index()),
                       [&](const figures::FigureName& name) { return figures::profileCurve(profile, name); });
    }
}

}  // namespace ortolan::report
