/*
 * Lays out the finished density result as fixed-column text and hands it line by line to the
 * result writer. It computes no statistics: numbers are formatted to set widths, labels are padded
 * with dots so the values line up, and optional parts appear only when the result holds them. Text
 * of unknown length, the reason for non-convergence and the warnings, goes through a word wrapper
 * instead. The order of the calls is the order on the page.
 */
#include "engine/spatial/spatial_lines.h"

#include <cstdio>
#include <string>

#include "engine/core/fortran_format.h"

namespace ortolan {

namespace {

constexpr size_t WIDTH = 80;

// "label ....... value": the label padded with dots to `width` columns.
std::string dotted(const std::string& label, size_t width) {
    // The blank added here and the one added on return keep the dots off the label and the value,
    // so the result is width + 1 columns: 27 for a width of 26. A longer label is kept whole and
    // gets no dots.
    std::string s = label + " ";
    while (s.size() < width) s += '.';
    return s + " ";
}

// Lines of at most WIDTH columns, each beginning with `lead`, from a text
// broken at blanks.
void wrapped(ResultWriter& out, const std::string& lead, const std::string& text) {
    // Later lines start under the text, not under the lead: a 17-column warning lead leaves 63
    // columns on each line.
    const std::string indent(lead.size(), ' ');
    std::string line = lead;
    bool first = true;  // the first word of a line follows the lead directly
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string w = text.substr(start, end - start);
        // The 1 is the blank before the word. With 70 columns filled, a word of 9 ends at column
        // 80 and stays, while one of 10 starts a new line.
        if (!first && line.size() + 1 + w.size() > WIDTH) {
            out.line(line);
            line = indent;
            first = true;
        }
        if (!first) line += ' ';
        line += w;
        first = false;
        start = end + 1;
    }
    // Still true only for an empty text, which therefore writes nothing, not even the lead.
    if (!first) out.line(line);
}

// One table row: 1 + 12 + 7 + 4 * 14 = 76 columns, matching the heading that writeSpatialDensity
// prints. The resizes cut as well as pad, so a name beyond 12 characters or a link beyond 7 loses
// its end and the numbers stay in their columns.
std::string estimateLine(const std::string& name, const SpatialEstimate& e) {
    std::string link = e.link;
    link.resize(7, ' ');
    std::string label = name;
    label.resize(12, ' ');
    return " " + label + link + fmtG(e.estimate, 14, 7) + fmtG(e.se, 14, 7) + fmtG(e.lower, 14, 7) +
           fmtG(e.upper, 14, 7);
}

std::string metres(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

void writeSpatialDensity(const SpatialDensity& r, ResultWriter& out) {
    const SpatialFit& f = r.fit;
    out.line("");
    out.line(" Spatially explicit capture-recapture density (Borchers and Efford 2008).");
    out.line("");
    out.line(" " + dotted("Animals caught", 26) + fmtI(r.animals, 8) + "     " + dotted("Traps", 22) +
             fmtI(r.traps, 8));
    out.line(" " + dotted("Detections", 26) + fmtI(r.detections, 8) + "     " + dotted("Occasions", 22) +
             fmtI(r.occasions, 8));
    out.line(" " + dotted("Detector", 26) + (r.settings.detector == Detector::Multi ? "multi-catch" : "proximity"));
    out.line(" " + dotted("Detection function", 26) + std::string(detectionFunctionName(r.settings.detection)));
    out.line(" " + dotted("Mask points", 26) + fmtI(r.maskPoints, 8) + "     " + dotted("Spacing (m)", 22) +
             fmtF(r.spacing, 10, 4));
    out.line(" " + dotted("Mask area (ha)", 26) + fmtF(r.maskArea, 12, 4) + " " +
             (r.settings.mask ? "mask file " + *r.settings.mask : "buffer " + metres(r.settings.buffer) + " m"));
    out.line(" " + dotted("Likelihood", 26) +
             (f.conditional ? "conditional on detection, D = n / a" : "full, Poisson number of animals"));
    out.line("");
    out.line(" Parameter   Link         Estimate    Std. error     Lower 95%     Upper 95%");
    out.line(" " + std::string(77, '-'));
    out.line(estimateLine(f.conditional ? "D (/ha) *" : "D (/ha)", f.D));
    out.line(estimateLine("g0", f.g0));
    out.line(estimateLine("sigma (m)", f.sigma));
    if (f.z) out.line(estimateLine("z", *f.z));
    if (f.conditional) out.line(" * derived: D = n / a, its variance as Borchers and Efford (2008) give it.");
    out.line(" Intervals are Wald intervals on the link scale, back-transformed.");
    if (f.profile) {
        const auto bound = [](const std::optional<double>& b) {
            // The text is 14 columns wide like the number it replaces, so the upper bound keeps
            // its place when the lower one is absent.
            return b ? fmtG(*b, 14, 7) : std::string("     not found");
        };
        out.line(" " + dotted("Profile interval for D", 26) + bound(f.profile->lower) + "  to" +
                 bound(f.profile->upper));
    }
    out.line("");
    out.line(" " + dotted("Log-likelihood", 26) + fmtF(f.logLikelihood, 14, 4));
    out.line(" " + dotted("Parameters (K)", 26) + fmtI(f.parameters, 14));
    out.line(" " + dotted("AICc", 26) + fmtF(f.aicc, 14, 4));
    out.line(" " + dotted("Effective sampling area", 26) + fmtF(f.esa, 14, 4) + " ha");
    if (f.converged) {
        out.line(" The fit converged.");
    } else {
        wrapped(out, " **  Warning  ** ", "The fit did not converge: " + f.reason + ".");
    }
    for (const std::string& w : f.warnings) wrapped(out, " **  Warning  ** ", w);
}

}  // namespace ortolan
