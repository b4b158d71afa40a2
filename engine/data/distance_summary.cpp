/*
 * Works out how far apart each animal's capture points lie and prints the result.
 * summariseDistances runs distancesOf on each animal of the store, groups the greatest distances
 * by number of captures, and lets meanAndError turn each group's count, sum and sum of squares
 * into a table row. writeDistanceSummary does the layout only; it takes t separately to judge
 * whether the class table still fits on the current page.
 */
#include "engine/data/distance_summary.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/fortran_format.h"

namespace ortolan {

namespace {

constexpr int PAGE_LINES = 50;

AnimalDistances distancesOf(const CaptureStore& store, int animal) {
    std::vector<std::pair<float, float>> points;
    for (int j = 1; j <= store.NOCC; ++j) {
        const float x = store.x(animal, j), y = store.y(animal, j);
        // One coordinate of at least 0.1 is enough to count as a capture, so (0, 3) is kept and an
        // empty cell is not. Points are gathered in occasion order, which the successive distances
        // below rely on.
        if (x >= 0.1f || y >= 0.1f) points.emplace_back(x, y);
    }
    AnimalDistances d;
    d.id = store.ANIMID(animal);
    d.captures = static_cast<int32_t>(points.size());
    // With fewer than two points there is no distance; leaving here keeps the zeros and avoids
    // dividing by captures - 1 = 0.
    if (d.captures < 2) return d;
    const auto distance = [&](size_t a, size_t b) {
        const float dx = points[a].first - points[b].first, dy = points[a].second - points[b].second;
        return std::sqrt(dx * dx + dy * dy);
    };
    for (size_t a = 0; a < points.size(); ++a) {
        for (size_t b = a + 1; b < points.size(); ++b) d.maximum = std::max(d.maximum, distance(a, b));
    }
    float sum = 0.0f, squares = 0.0f;
    for (size_t a = 1; a < points.size(); ++a) {
        const float s = distance(a - 1, a);
        sum += s;
        squares += s * s;
    }
    const float steps = static_cast<float>(d.captures - 1);
    d.average = sum / steps;
    if (d.captures > 2) {
        // Standard error of the mean step. Points (1,1), (1,2), (1,4) give steps 1 and 2: sum 3,
        // squares 5, average 1.5, error sqrt((5 - 9/2) / (1 * 2)) = 0.5. Two captures give one
        // step and would divide by zero, hence the test above. The fabs keeps rounding from
        // handing sqrt a tiny negative number when the steps are equal.
        d.error = std::sqrt(std::fabs((squares - sum * sum / steps) / ((steps - 1.0f) * steps)));
    }
    return d;
}

// Mean and standard error of f values with the given sum and sum of squares.
DistanceClass meanAndError(int32_t m, int32_t f, float sum, float squares) {
    // The sum stands in as the mean for f below 2: it is the single value itself, or 0 for an
    // empty class.
    DistanceClass c{m, f, sum, 0.0f};
    if (f >= 2) {
        const auto n = static_cast<float>(f);
        c.mean = sum / n;
        c.error = std::sqrt(std::fabs((squares - sum * sum / n) / ((n - 1.0f) * n)));
    }
    return c;
}

std::string classFields(const DistanceClass& c) {
    return fmtI(c.animals, 4) + "    " + fmtF(c.mean, 9, 2) + fmtF(c.error, 11, 3);
}

void heading(ResultWriter& out, const Title& DATLBL) {
    out.page();
    out.line("");
    out.line(" Animal by animal summary of capture data.  See program write-up for details.");
    out.line(" " + std::string(DATLBL.begin(), DATLBL.end()));
    out.line("");
}

void columnHeading(ResultWriter& out) {
    const std::string first = "Animal  Num.  Maximum  Average Standard";
    const std::string second = " ID     Cap.   Dist.    Dist.    Error  ";
    out.line(" " + first + "  " + first);
    out.line(" " + second + " " + second);
    out.line(" " + std::string(40, '-') + " " + std::string(39, '-'));
}

}  // namespace

DistanceSummary summariseDistances(const CaptureStore& store) {
    const int t = store.NOCC;
    // Indexed directly by number of captures, which cannot exceed t because distancesOf visits
    // each occasion once; hence t + 1 entries.
    std::vector<int32_t> count(t + 1, 0);
    std::vector<float> sum(t + 1, 0.0f), squares(t + 1, 0.0f);
    DistanceSummary summary;
    for (int k = 1; k <= store.NANIM; ++k) {
        const AnimalDistances d = distancesOf(store, k);
        if (d.captures >= 2) {
            count[d.captures] += 1;
            sum[d.captures] += d.maximum;
            squares[d.captures] += d.maximum * d.maximum;
        }
        summary.animals.push_back(d);
    }
    int32_t totalCount = 0;
    float totalSum = 0.0f, totalSquares = 0.0f;
    for (int m = 2; m <= t; ++m) {
        summary.classes.push_back(meanAndError(m, count[m], sum[m], squares[m]));
        totalCount += count[m];
        totalSum += sum[m];
        totalSquares += squares[m];
    }
    // Pooled from the sums over all classes, so each animal weighs the same; it is not a mean of
    // the class means.
    summary.total = meanAndError(0, totalCount, totalSum, totalSquares);
    return summary;
}

void writeDistanceSummary(ResultWriter& out, const Title& DATLBL, int32_t t, const DistanceSummary& summary) {
    int lineNumber = 0;
    std::string line;
    const size_t n = summary.animals.size();
    for (size_t k = 1; k <= n; ++k) {
        const AnimalDistances& d = summary.animals[k - 1];
        line += std::string(d.id.begin(), d.id.begin() + 6) + "  " + fmtI(d.captures, 4) + "  " +
                fmtF(d.maximum, 7, 1) + "  " + fmtF(d.average, 7, 1) + "  " + fmtF(d.error, 6, 2) + "   ";
        // A line is written after every second animal and after the last one, so five animals take
        // three lines, the third half filled.
        if (k % 2 == 0 || k == n) {
            ++lineNumber;
            if (lineNumber % PAGE_LINES == 1) {
                heading(out, DATLBL);
                columnHeading(out);
            }
            out.line(" " + line);
            line.clear();
        }
    }
    // With no animals the loop never prints a heading, so the page is started here.
    if (lineNumber == 0) {
        heading(out, DATLBL);
        columnHeading(out);
    }

    out.line(" " + std::string(79, '-'));
    out.line(" Note that average distance only refers to distance between successive captures");
    out.line(" while maximum distance refers to the greatest distance between any two capture");
    out.line(" points. Also distance is in units of trap intervals, i.e., if the inter-trap");
    out.line(" distance is 5 meters and the max. distance is 1.4, then the max. distance");
    out.line(" in meters is 1.4*5 or 7 meters.");

    const int onPage = (lineNumber == 0 ? 0 : (lineNumber - 1) % PAGE_LINES + 1) + 6;
    if (PAGE_LINES - onPage <= t + 13) heading(out, DATLBL);

    const std::string indent(18, ' ');
    out.line(" Summary by frequency of capture of maximum distance between capture points.");
    out.line(indent + "Number     Sample   Mean of    Standard");
    out.line(indent + "Captures    Size    Max Dist.    Error");
    out.line(indent + std::string(40, '-'));
    for (const DistanceClass& c : summary.classes) out.line(indent + fmtI(c.captures, 5) + "      " + classFields(c));
    out.line(indent + "Total" + "      " + classFields(summary.total));
    out.line(indent + std::string(40, '-'));
}

}  // namespace ortolan
