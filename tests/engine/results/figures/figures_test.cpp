/*
 * Checks the SVG text that the figure functions draw through PLplot, and the numeric helpers that
 * read a profile curve and choose an axis range. Drawings are judged as strings: small scanners
 * look for balanced tags, ids, data-role groups and non-finite numbers, with no XML parser and no
 * comparison of images. Sample-data builders feed two tables of cases, each pairing a drawing call
 * with the roles its result must contain. Full data go through expectFigure; degenerate data get a
 * looser set of checks, because an empty figure need not show axes or curves. The tests that draw
 * first assert that PLplot's SVG device is available.
 */
#include "engine/results/figures/figures.h"
#include "engine/results/figures/plot_frame.h"

#include <plplot.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace ortolan::figures {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// True when every start tag of `svg` has its end tag, in order: a group
// written between PLplot's calls must not cut one of its elements.
bool balanced(const std::string& svg, std::string& problem) {
    // Names of the elements still open, innermost last. For <g><path/></g> the g is pushed, path
    // is skipped and </g> pops the g, leaving the stack empty.
    std::vector<std::string> open;
    for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        // A tag is taken to run to the next '>', so the scan relies on that character not standing
        // inside an attribute value.
        const std::size_t close = svg.find('>', at);
        if (close == std::string::npos) {
            problem = "unclosed tag";
            return false;
        }
        const bool end = svg[at + 1] == '/';
        const bool empty = svg[close - 1] == '/';
        const std::size_t nameStart = at + (end ? 2 : 1);
        // The name stops at a space, newline, slash or '>', so that <g id="a"> and </g> both give
        // "g" and can be compared.
        const std::string name = svg.substr(nameStart, svg.find_first_of(" \n/>", nameStart) - nameStart);
        // A self-closing element has no end tag to wait for; pushing it would make the next end
        // tag look wrong.
        if (empty) continue;
        if (!end) {
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            problem = "unexpected </" + name + ">";
            return false;
        } else {
            open.pop_back();
        }
    }
    // Start tags left on the stack were never closed. Only the innermost is reported, and a
    // balanced text clears the message.
    problem = open.empty() ? "" : "unclosed <" + open.back() + ">";
    return open.empty();
}

// Every value of an id attribute.
std::vector<std::string> ids(const std::string& svg) {
    std::vector<std::string> out;
    // The leading space makes this match a whole attribute name: data-id="..." does not count,
    // since a hyphen precedes its id. The pattern is five characters long, hence the offset to the
    // value.
    for (std::size_t at = svg.find(" id=\""); at != std::string::npos; at = svg.find(" id=\"", at + 1)) {
        const std::size_t begin = at + 5;
        out.push_back(svg.substr(begin, svg.find('"', begin) - begin));
    }
    return out;
}

// True when some coordinate or number is not-a-number or infinite.
bool hasNonFinite(const std::string& svg) {
    // The search is case-sensitive and wants a whole word. "-inf" and "nan," count; "information"
    // does not, because a letter follows, and a title holding "NaN" does not either.
    for (const char* bad : {"nan", "inf"}) {
        for (std::size_t at = svg.find(bad); at != std::string::npos; at = svg.find(bad, at + 1)) {
            const char before = at == 0 ? ' ' : svg[at - 1];
            const char after = at + 3 < svg.size() ? svg[at + 3] : ' ';
            // The casts are needed because isalpha is undefined for a negative char, which a byte
            // of non-ASCII text can be.
            if (!std::isalpha(static_cast<unsigned char>(before)) && !std::isalpha(static_cast<unsigned char>(after))) {
                return true;
            }
        }
    }
    return false;
}

// The checks shared by figures drawn from full data. The expectations do not stop at the first
// failure, so one run reports every missing role of a figure, with `what` in the trace to tell
// which case it was.
void expectFigure(const std::string& svg, const FigureName& name, const std::vector<std::string>& roles,
                  const std::string& what) {
    SCOPED_TRACE(what);
    // rfind with position 0 can match only at the very start, so this is a prefix test: the text
    // must begin with the svg element itself, ready to be placed inside an HTML page.
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("<title id=\"" + name.id + "-title\">" + name.title + "</title>"), std::string::npos);
    EXPECT_EQ(svg.find("<?xml"), std::string::npos);
    std::string problem;
    EXPECT_TRUE(balanced(svg, problem)) << problem;
    for (const std::string& role : roles) EXPECT_NE(svg.find("data-role=\"" + role + "\""), std::string::npos) << role;
    // Every id is the figure's own.
    for (const std::string& id : ids(svg)) EXPECT_EQ(id.rfind(name.id, 0), 0u) << id;
    EXPECT_NE(svg.find("<polyline"), std::string::npos);
}

// A square mask of 21 x 21 points 10 m apart around one trap at (100, 100),
// p.(x) falling from `top` at the trap as a half-normal of scale 30 m.
MaskDetection squareMask(double top) {
    MaskDetection m;
    m.spacing = 10.0;
    // Points go row by row with x running fastest, and x, y and p stay parallel: entry j * 21 + i
    // belongs to (10 i, 10 j), 441 points in all.
    for (int j = 0; j <= 20; ++j) {
        for (int i = 0; i <= 20; ++i) {
            const double x = i * 10.0, y = j * 10.0;
            const double d2 = (x - 100.0) * (x - 100.0) + (y - 100.0) * (y - 100.0);
            m.x.push_back(x);
            m.y.push_back(y);
            // 900 is the scale squared, 30^2. At 30 m from the trap d2 = 900, so p = top e^(-0.5),
            // about 0.58 for a top of 0.95.
            m.p.push_back(top * std::exp(-d2 / (2.0 * 900.0)));
        }
    }
    m.trapX = {100.0};
    m.trapY = {100.0};
    return m;
}

// A half-normal of height 0.3 and scale 30 (1800 = 2 * 30^2) at 0, 5, ..., 100, with a band of 20
// percent each way. At distance 30, g = 0.3 e^(-0.5) = 0.182 and the band runs from 0.146 to
// 0.218.
DetectionFunctionCurve halfNormal() {
    DetectionFunctionCurve c;
    for (int d = 0; d <= 100; d += 5) {
        const double g = 0.3 * std::exp(-d * d / 1800.0);
        c.distance.push_back(d);
        c.g.push_back(g);
        c.lower.push_back(0.8 * g);
        c.upper.push_back(1.2 * g);
    }
    return c;
}

// Support 0.1 (N - 52)^2 on whole N from 40 to 70, with its minimum of 0 exactly on a point. The
// bounds are the smooth parabola's crossings of 1.92, 52 -+ sqrt(19.2) = 47.62 and 56.38, rounded
// to one decimal; the crossings of the straight-line curve lie slightly further in.
Profile parabola() {
    Profile p;
    for (int n = 40; n <= 70; ++n) {
        p.n.push_back(n);
        p.support.push_back(0.1 * (n - 52) * (n - 52));
    }
    p.nHat = 52;
    p.lower = 47.6;
    p.upper = 56.4;
    return p;
}

// One row of a table of figures. `what` serves as both the title and the failure trace, `draw`
// receives the name so that the loop decides the id, and `roles` lists the data-role groups that
// must appear; an empty list demands none.
struct Case {
    std::string what;
    std::function<std::string(const FigureName&)> draw;
    std::vector<std::string> roles;
};

TEST(Figures, EachKindIsATitledInlineSvgWithItsParts) {
    // Without the device no drawing below could succeed, so the test stops here with one clear
    // failure instead of one for each case.
    ASSERT_TRUE(svgDeviceAvailable());
    const std::vector<std::string> axes = {"x-axis", "y-axis"};
    const Case cases[] = {
        {"occasion lines",
         [](const FigureName& n) {
             // The third series is the running sum of the second, starting from 0: 0, 12, 12 + 10
             // = 22, 22 + 5 = 27. It is therefore one value longer than the other two, and the
             // drawing has to cope with unequal lengths.
             return occasionLines({{12, 15, 10}, {12, 10, 5}, {0, 12, 22, 27}}, n);
         },
         {"n", "u", "M", "legend"}},
        {"frequencies",
         [](const FigureName& n) {
             return captureFrequencies({20, 12, 5, 0, 1}, n);
         },
         {"bars"}},
        {"criteria",
         [](const FigureName& n) {
             return criteriaChart({{"M(o)", "M(h)", "M(b)"}, {1.0, 0.3, 0.0}, 0}, n);
         },
         {"bars", "chosen", "legend"}},
        {"estimates",
         [](const FigureName& n) {
             // The rows go from complete to empty: an estimate with two intervals, one with a
             // single interval, and a label with no numbers at all.
             return estimateIntervals({{{"Null M(o)", 46, Interval{41, 60}, Interval{40, 58}, true},
                                        {"Darroch M(t)", 47, Interval{42, 61}, {}, false},
                                        {"Burnham M(tb)", {}, {}, {}, false}},
                                       39.0},
                                      n);
         },
         {"estimates", "suggested", "lognormal-intervals", "profile-intervals", "animals-caught", "legend"}},
        {"profile",
         [](const FigureName& n) { return profileCurve(parabola(), n); },
         {"curve", "threshold", "estimate", "crossings", "lower-bound", "upper-bound"}},
        {"closure reference",
         [](const FigureName& n) {
             return normalReference({-0.76, {0.52, -1.1}}, n);
         },
         {"curve", "tail", "observed", "classes", "legend"}},
        {"simulation performance",
         [](const FigureName& n) {
             return simulationPerformance(
                 {{"Null M(o)", 91.2, 7.1, 5.0, 66.7}, {"Jackknife M(h)", 116.0, 10.9, 12.1, 57.1}}, 100.0, n);
         },
         {"true-value", "means", "sd-intervals", "se-intervals", "coverage", "nominal", "legend"}},
        {"heat map",
         [](const FigureName& n) {
             return stationHeatMap({2, 3, {0, 1, 2, 3, 4, 5}}, n);
         },
         {"cells", "counts", "scale"}},
        {"density",
         [](const FigureName& n) {
             DensityFigure d;
             d.grids = {{2500, 124, 10.0, 120.0}, {4900, 106, 8.0, 108.0}};
             d.curveArea = {2000, 5000};
             d.curveDensity = {130, 104};
             d.density = 84;
             return densityFit(d, n);
         },
         {"grids", "error-bars", "fitted", "curve", "density"}},
        {"histogram",
         [](const FigureName& n) {
             return replicateHistogram({{58, 60, 61, 61, 66, 70}, 60.0, 62.7}, n);
         },
         {"bars", "true-value", "average"}},
        {"trap layout",
         [](const FigureName& n) {
             // The first track moves between three traps; the second is at (0, 30) both times and
             // so has no length to show as a line. The case expects both the tracks and the
             // single-trap groups.
             return trapLayout({{0, 30, 0, 30}, {0, 0, 30, 30}, {{{0, 0}, {30, 0}, {30, 30}}, {{0, 30}, {0, 30}}}}, n);
         },
         {"traps", "tracks", "single-trap", "legend"}},
        {"detection function",
         [](const FigureName& n) { return detectionFunctionCurve(halfNormal(), n); },
         {"band", "curve", "legend"}},
        {"mask contours",
         [](const FigureName& n) { return maskContours(squareMask(0.95), n); },
         {"mask-edge", "contours", "traps", "legend"}},
        {"likelihood models",
         [](const FigureName& n) {
             // Again rows with gaps: the second model has a weight but no estimate, which calls
             // for the no-estimate group, and the average row has an estimate but no weight of its
             // own.
             return modelIntervals({{"Mt", 119.4, Interval{116.1, 128.1}, Interval{115.0, 126.1}, 0.9, false},
                                    {"Mh2", {}, {}, {}, 0.1, false},
                                    {"model average", 119.5, Interval{116.1, 128.2}, {}, {}, true}},
                                   n);
         },
         {"estimates", "lognormal-intervals", "profile-intervals", "average", "no-estimate", "weights", "legend"}},
    };
    int k = 0;
    for (const Case& c : cases) {
        // A fresh id for each case, fig-1, fig-2 and so on, lets the id check in expectFigure
        // catch a prefix kept from an earlier figure.
        const FigureName name{"fig-" + std::to_string(++k), "Figure " + c.what};
        std::vector<std::string> roles = c.roles;
        // Both axes are required of every kind in this table, so they are added here and not
        // repeated in the rows.
        roles.insert(roles.end(), axes.begin(), axes.end());
        expectFigure(c.draw(name), name, roles, c.what);
    }
}

// Data that give no range, or values PLplot cannot place, still give a
// titled, well-formed figure.
TEST(Figures, DegenerateDataStillDraw) {
    ASSERT_TRUE(svgDeviceAvailable());
    Profile flat;
    // Two points at the same N with the same support: neither axis gets any extent from the data.
    flat.n = {53, 53};
    flat.support = {0, 0};
    flat.nHat = 53;
    Profile broken;
    // Only the third pair, (51, 0), is finite in both coordinates; the others lose N or the
    // support, so at most one point can be placed. The estimate and the lower bound are unusable
    // as well.
    broken.n = {NaN, 50, 51, INF};
    broken.support = {1, NaN, 0, 2};
    broken.nHat = NaN;
    broken.lower = INF;
    StationCounts zeros{3, 3, std::vector<double>(9, 0.0)};
    StationCounts short_{4, 4, {1, 2}};  // fewer counts than stations
    const Case cases[] = {
        {"no occasions", [](const FigureName& n) { return occasionLines({}, n); }, {}},
        {"occasions NaN",
         [](const FigureName& n) {
             return occasionLines({{NaN, INF}, {}, {NaN}}, n);
         },
         {}},
        {"no frequencies", [](const FigureName& n) { return captureFrequencies({}, n); }, {}},
        {"no criteria", [](const FigureName& n) { return criteriaChart({}, n); }, {}},
        {"no estimates", [](const FigureName& n) { return estimateIntervals({}, n); }, {}},
        {"huge estimate",
         [](const FigureName& n) {
             // 1e300 is finite as a double, so a test for finiteness alone lets it through, yet it
             // overflows a 32-bit float.
             return estimateIntervals({{{"x", 1e300, Interval{-1e300, 1e300}, {}, true}}, NaN}, n);
         },
         {}},
        {"closure z far out",
         [](const FigureName& n) {
             return normalReference({1e6, {NaN, INF}}, n);
         },
         {"curve"}},
        {"closure z not a number",
         [](const FigureName& n) {
             return normalReference({NaN, {}}, n);
         },
         {"curve"}},
        {"no simulated estimators",
         [](const FigureName& n) { return simulationPerformance({}, 60.0, n); },
         {"true-value"}},
        {"simulation without SE or coverage",
         [](const FigureName& n) {
             return simulationPerformance({{"M(o)", 1e300, INF, {}, NaN}}, NaN, n);
         },
         {}},
        {"flat profile", [=](const FigureName& n) { return profileCurve(flat, n); }, {"curve"}},
        {"broken profile", [=](const FigureName& n) { return profileCurve(broken, n); }, {"curve"}},
        {"empty grid", [](const FigureName& n) { return stationHeatMap({}, n); }, {}},
        {"zero counts", [=](const FigureName& n) { return stationHeatMap(zeros, n); }, {"cells"}},
        {"short counts", [=](const FigureName& n) { return stationHeatMap(short_, n); }, {"cells"}},
        {"no density", [](const FigureName& n) { return densityFit({}, n); }, {}},
        {"no replicates", [](const FigureName& n) { return replicateHistogram({}, n); }, {}},
        {"no traps", [](const FigureName& n) { return trapLayout({}, n); }, {}},
        {"no detection curve", [](const FigureName& n) { return detectionFunctionCurve({}, n); }, {}},
        {"no mask", [](const FigureName& n) { return maskContours({}, n); }, {}},
        {"mask without spacing",
         [](const FigureName& n) {
             // Only the spacing is spoiled. The trap's position is still good, which is why the
             // traps group is still required.
             MaskDetection m = squareMask(0.9);
             m.spacing = NaN;
             return maskContours(m, n);
         },
         {"traps"}},
        {"mask of far points",
         [](const FigureName& n) {
             // Two points 1e12 apart with a spacing of 1: a full grid across their extent would
             // need about 1e12 columns, so the figure must be drawn without building one.
             return maskContours({{0, 1e12}, {0, 0}, {0.5, 0.5}, 1.0, {}, {}}, n);
         },
         {}},
        {"one replicate",
         [](const FigureName& n) {
             return replicateHistogram({{60}, 60.0, 60.0}, n);
         },
         {"bars"}},
        {"equal replicates",
         [](const FigureName& n) {
             // 500 equal values have no spread, so a bar width derived from the spread alone would
             // be zero; bars must appear all the same.
             return replicateHistogram({std::vector<double>(500, 53.0), 60.0, {}}, n);
         },
         {"bars"}},
        {"no models", [](const FigureName& n) { return modelIntervals({}, n); }, {}},
        {"models without estimates",
         [](const FigureName& n) {
             // A missing estimate and one that is NaN both leave a row with nothing to place.
             return modelIntervals({{"Mh2", {}, {}, {}, {}, false}, {"Mbh2", NaN, {}, {}, NaN, false}}, n);
         },
         {"no-estimate"}},
        {"weights beyond 0 to 1",
         [](const FigureName& n) {
             return modelIntervals({{"M0", 1e300, {}, {}, 7.0, false}}, n);
         },
         {"weights"}},
    };
    // Unlike expectFigure, this loop asks for neither axes nor a polyline: a figure without data
    // may have none. The title, the balance of tags, the listed roles and the finiteness of
    // numbers must hold for every row.
    for (const Case& c : cases) {
        const FigureName name{"d", c.what};
        const std::string svg = c.draw(name);
        SCOPED_TRACE(c.what);
        // The title is looked up verbatim, so the names in the table should keep clear of &, < and
        // >, which SVG text has to escape.
        EXPECT_NE(svg.find("<title id=\"d-title\">" + c.what + "</title>"), std::string::npos);
        std::string problem;
        EXPECT_TRUE(balanced(svg, problem)) << problem;
        for (const std::string& role : c.roles)
            EXPECT_NE(svg.find("data-role=\"" + role + "\""), std::string::npos) << role;
        // No coordinate is not-a-number or infinite.
        EXPECT_FALSE(hasNonFinite(svg));
    }
}

// The polylines of the group with data-role `role`.
std::size_t polylinesOf(const std::string& svg, const std::string& role) {
    // The attribute sits inside the group's own start tag, so the next '<' is already the group's
    // content. A missing role gives 0, the same as a group without polylines.
    const std::size_t start = svg.find("data-role=\"" + role + "\"");
    if (start == std::string::npos) return 0;
    std::size_t depth = 0, count = 0;
    for (std::size_t at = svg.find('<', start); at != std::string::npos; at = svg.find('<', at + 1)) {
        // The character after the g keeps out other elements whose names merely begin with that
        // letter.
        if (svg.compare(at, 3, "<g ") == 0 || svg.compare(at, 3, "<g>") == 0) ++depth;
        if (svg.compare(at, 4, "</g>") == 0) {
            // An end tag at depth 0 closes the group itself, and polylines after it belong to
            // others. In <g data-role="r"><g><polyline/></g></g> the depth goes 1, 0, then the
            // search stops with a count of 1.
            if (depth == 0) break;
            --depth;
        }
        if (svg.compare(at, 9, "<polyline") == 0) ++count;
    }
    return count;
}

// The text of an SVG with PLplot's character references (&#x70;) read back.
std::string decoded(const std::string& svg) {
    std::string out;
    for (std::size_t at = 0; at < svg.size(); ++at) {
        if (svg.compare(at, 3, "&#x") == 0) {
            const std::size_t end = svg.find(';', at);
            // For &#x70; the digits between "&#x" and ';' are "70", hexadecimal for 'p'. The
            // result is cut to one byte, which is enough for the ASCII phrases the tests look for.
            out += static_cast<char>(std::stoi(svg.substr(at + 3, end - at - 3), nullptr, 16));
            // Leaves `at` on the semicolon; the loop's own increment then steps past it.
            at = end;
        } else {
            out += svg[at];
        }
    }
    return out;
}

// A contour of p.(x) is drawn only where it closes inside the mask: with
// p.(x) at the edge of the square mask far below 0.1 (0.95 e^(-100^2 /
// (2 * 900)) = 0.0037 midway along its sides, less at its corners), every
// level is drawn; with the whole mask at 0.95 none is, and the legend says
// why.
TEST(Figures, MaskContoursLeaveOutLevelsTheEdgeReaches) {
    ASSERT_TRUE(svgDeviceAvailable());
    const std::string closed = maskContours(squareMask(0.95), {"m", "closed"});
    EXPECT_GT(polylinesOf(closed, "contours"), 0u);
    // The legend's text is searched only after decoding, since character references would hide the
    // phrase in the raw SVG.
    EXPECT_NE(decoded(closed).find("p.(x) = 0.1"), std::string::npos);
    EXPECT_EQ(decoded(closed).find("lower contours left out"), std::string::npos);
    MaskDetection flat = squareMask(0.95);
    // The same points and trap with p.(x) equal everywhere, so the mask's edge has the same 0.95
    // as its middle.
    for (double& p : flat.p) p = 0.95;
    const std::string open = maskContours(flat, {"m", "open"});
    EXPECT_EQ(polylinesOf(open, "contours"), 0u);
    // The mask's outline is still drawn, so the absence of contours above is a choice about the
    // levels and not an empty figure.
    EXPECT_GT(polylinesOf(open, "mask-edge"), 0u);
    EXPECT_NE(decoded(open).find("p.(x) reaches 0.95 at the mask's edge: lower contours left out"), std::string::npos);
}

// The crossings of the 1.92 line, read off the curve between its points:
// the parabola 0.1 (N - 52)^2 of whole N crosses 1.92 where straight lines
// join its points, between 47 and 48 (2.5 at 47, 1.6 at 48: at 47 + 0.58 /
// 0.9) and between 56 and 57 (1.6 at 56, 2.5 at 57: at 56 + 0.32 / 0.9).
TEST(Figures, ProfileCrossingsAndSupportAreReadOffTheCurve) {
    const Profile p = parabola();
    const Crossings c = crossingsOf(p, 1.92);
    // Both crossings are dereferenced below, so the test must stop here if either is absent.
    ASSERT_TRUE(c.left && c.right);
    EXPECT_NEAR(*c.left, 47.0 + 0.58 / 0.9, 1e-12);
    EXPECT_NEAR(*c.right, 56.0 + 0.32 / 0.9, 1e-12);
    // Midway between two points the value is their mean, 2.05, not the 2.025 of the smooth
    // parabola; this fixes straight-line interpolation as the rule.
    EXPECT_NEAR(*supportAt(p, 47.5), (2.5 + 1.6) / 2.0, 1e-12);
    EXPECT_NEAR(*supportAt(p, 52.0), 0.0, 1e-12);
    // 39 lies before the first N of the curve, 40: outside its range there is no value, and
    // nothing is extrapolated.
    EXPECT_FALSE(supportAt(p, 39.0));
    // A curve that never rises to 1.92 on one side has no crossing there.
    Profile open = p;
    open.support.assign(p.n.size(), 0.0);
    // Flat at 0 up to 52 and the same parabola beyond, so only the right side reaches 1.92.
    for (std::size_t i = 0; i < p.n.size(); ++i)
        open.support[i] = p.n[i] > 52 ? 0.1 * (p.n[i] - 52) * (p.n[i] - 52) : 0.0;
    const Crossings one = crossingsOf(open, 1.92);
    EXPECT_FALSE(one.left);
    EXPECT_TRUE(one.right);
}

TEST(Figures, LeaveTheCurrentPlplotStreamAsTheyFoundIt) {
    ASSERT_TRUE(svgDeviceAvailable());
    PLINT before = -1;
    plgstrm(&before);
    const std::string first = captureFrequencies({1, 2}, {"a", "A"});
    // The same data and the same name on purpose: the id and title are written into the SVG, so
    // with them equal any difference must come from state left by the first drawing.
    const std::string second = captureFrequencies({1, 2}, {"a", "A"});
    PLINT after = -1;
    plgstrm(&after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(first, second);  // nothing carries over from one figure to the next
}

TEST(ValueRange, HoldsTheFiniteValuesWithAMargin) {
    struct RangeCase {
        std::vector<double> values;
        double low, high;
    };
    // The margin is a twentieth of the spread at each end: 0 to 10 gives 0.5, and 2 to 4 gives 0.1
    // once NaN and the infinities are dropped. A single distinct value has no spread, so 53 is
    // widened by 5.3, while 0.5 would get only 0.05 and takes the minimum of 1. With no finite
    // value the range is 0 to 1.
    const RangeCase cases[] = {
        {{0, 10}, -0.5, 10.5}, {{10, 0, 5}, -0.5, 10.5}, {{NaN, 2, INF, 4, -INF}, 1.9, 4.1}, {{}, 0, 1},
        {{NaN}, 0, 1},         {{53, 53}, 47.7, 58.3},  // one point: a tenth of its size each way
        {{0.5}, -0.5, 1.5},                             // ... but at least 1
    };
    for (const RangeCase& c : cases) {
        const Range r = valueRange(c.values);
        EXPECT_NEAR(r.low, c.low, 1e-9) << c.values.size();
        EXPECT_NEAR(r.high, c.high, 1e-9) << c.values.size();
    }
}

}  // namespace
}  // namespace ortolan::figures
