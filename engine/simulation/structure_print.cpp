/*
 * Writes the opening listing of a simulation: a heading with the run's settings and a fixed note,
 * then three tables of beta records with one row per group or occasion. The entry point at the end
 * keeps a running count of the lines left on the page and opens a new one before a table that
 * would not fit. The table writers know nothing of pages, so each table has to be announced to
 * that counter before it is written. The moments in a row are computed while printing, and the
 * structure itself is only read.
 */
#include "engine/simulation/structure_print.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/core/estimator_descriptions.h"
#include "engine/core/fortran_format.h"

namespace ortolan {

namespace {

// The heading uses 39 lines before this budget starts, 23 of settings and blanks and 16 of note,
// so a line added to either has to be taken off here.
constexpr int32_t kLinesAfterHeading = 17;
constexpr int32_t kLinesOnNewPage = 55;
constexpr int32_t kTableLines = 7;  // lines of a table besides its rows, as the page budget counts them

// The array size is the number of lines printed: with fewer entries than 16 the rest would be
// empty and print as blank lines.
constexpr std::array<std::string_view, 16> kBetaNote = {
    "Task simulate now allows any capture probability to be",
    "specified as a beta distribution.  beta(alpha,beta,lbnd,ubnd)",
    "in place of a single value on the specification cards",
    "indicates that a beta distribution with parameters alpha",
    "and beta in the range lbnd - ubnd is desired.",
    "For example, beta(1.5,2.5,0.15,0.35) means probabilities",
    "will be generated from a beta distribution with alpha=1.5,",
    "beta=2.5, in the range 0.15 - 0.35 .",
    "Probabilities on the heterogeneity, behavior, and time cards",
    "can be generated from beta distributions.  Two additional",
    "parameters on the task simulate card were also implemented.",
    "'time varying' indicates that heterogeneity and behavior",
    "probabilities generated from a beta distribution will change",
    "on each capture occasion.  'animal varying' indicates that",
    "probabilities on the time card generated from a beta distrib-",
    "tion will vary by animal on each capture occasion.",
};

// A negative n would turn into a huge size in the cast, so callers pass fixed widths of 0 or more.
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }
// The rule character is the single byte 0xC4, so n is the byte count and the column count at once.
std::string dashes(int n) { return std::string(static_cast<size_t>(n), '\xC4'); }

// Eleven characters for each IEST: the estimator's own, then "All" (never
// selected) and "Appropriate".
std::string_view estimatorName(int32_t IEST) {
    // The range test comes first so that describe is asked only for numbers from 1 to
    // ESTIMATOR_COUNT; a number that matches no case gives eleven blanks.
    if (IEST >= 1 && IEST <= ESTIMATOR_COUNT) return describe(IEST).simulationName;
    if (IEST == ESTIMATOR_COUNT + 1) return "All        ";
    if (IEST == IEST_APPROPRIATE) return "Appropriate";
    return "           ";
}

// Labels are padded by hand to line up the values: four-wide integers start after 24 columns and
// five-wide logicals after 23, so both end in column 28.
void writeHeading(const SimulationStructure& sc, const Title& DATLBL, ResultWriter& out) {
    out.page();
    out.line("");
    out.line(" Data simulation procedure. See field procedures in Monograph for details.");
    out.line(" " + std::string(DATLBL.begin(), DATLBL.end()));
    out.line("");
    out.line(" Profile Intervals" + blanks(5) + fmtL(sc.PROFIL, 5));
    out.line("");
    out.line(" Random seed is " + fmtI(sc.SEED, 12));
    for (int k = 0; k < 3; ++k) out.line("");
    out.line(" Number of replications " + fmtI(sc.NREP, 4));
    out.line("");
    out.line(" Number of occasions" + blanks(4) + fmtI(sc.t, 4));
    out.line("");
    out.line(" Number in populations" + blanks(2) + fmtI(sc.N, 4));
    out.line("");
    out.line(" Estimator simulated" + blanks(3) + std::string(estimatorName(sc.IEST)));
    out.line("");
    out.line(" Time varying" + blanks(10) + fmtL(sc.TVARY, 5));
    out.line("");
    out.line(" Animal varying" + blanks(8) + fmtL(sc.AVARY, 5));
    out.line("");
    out.line("");
    for (const std::string_view text : kBetaNote) out.line(" " + std::string(text));
}

// The number is a group's animal count in two of the tables and the occasion in the third. Two
// blanks and the seven-wide number fill nine columns, and the figures follow nine wide, with one
// more blank before the deviation and the mode. The heading lines are spaced by hand to suit, so a
// change of width here has to be carried into both table layouts.
std::string row(int32_t number, const BetaRecord& r) {
    const BetaMoments m = betaMoments(r);
    return " " + std::string(" ") + fmtI(number, 7) + fmtF(r.alpha, 9, 3) + fmtF(r.beta, 9, 3) + fmtF(r.L, 9, 3) +
           fmtF(r.U, 9, 3) + fmtF(m.mean, 9, 3) + " " + fmtF(m.sd, 9, 3) + " " + fmtF(m.mode, 9, 3);
}

void writeTableTop(std::string_view title, ResultWriter& out) {
    for (int k = 0; k < 3; ++k) out.line("");
    out.line(" " + std::string(title));
    out.line("");
    out.line("");
}

// Serves heterogeneity and behaviour alike: NS(g) is the size of group g and PAR(g) its record,
// and both are read for g from 1 to groups.
void writeGroupTable(std::string_view title, int32_t groups, const Array1<int32_t, SIM_MAX_GROUPS>& NS,
                     const Array1<BetaRecord, SIM_MAX_GROUPS>& PAR, ResultWriter& out) {
    writeTableTop(title, out);
    out.line(" " + std::string(" Number of") + blanks(20) + "Lower    Upper" + blanks(12) + "Standard");
    out.line(" " + std::string("  Animals   Alpha     Beta    Bound    Bound     Mean   Deviation   Mode"));
    std::string rule = " " + std::string(" ") + dashes(9) + " " + dashes(7);
    // Each width underlines one column after alpha: beta, the two bounds, the mean, the deviation
    // (nine, for its longer heading) and the mode.
    for (const int n : {7, 7, 7, 7, 9, 7}) rule += blanks(2) + dashes(n);
    out.line(rule);
    for (int32_t g = 1; g <= groups; ++g) out.line(row(NS(g), PAR(g)));
}

void writeTimeTable(int32_t t, const Array1<BetaRecord, SIM_MAX_OCCASIONS>& TPAR, ResultWriter& out) {
    writeTableTop("Time variation structure", out);
    out.line(" " + blanks(30) + "Lower    Upper" + blanks(12) + "Standard");
    out.line(" " + std::string(" Occasion   Alpha     Beta    Bound    Bound     Mean   Deviation    Mode"));
    out.line(" " + std::string(" ") + dashes(8) + blanks(2) + dashes(6) + blanks(3) + dashes(7) + blanks(3) +
             dashes(5) + blanks(4) + dashes(5) + blanks(4) + dashes(5) + blanks(3) + dashes(9) + blanks(3) + dashes(6));
    for (int32_t j = 1; j <= t; ++j) out.line(row(j, TPAR(j)));
}

}  // namespace

// With one group of each kind and 7 occasions, the first table takes 1 + 7 = 8 of the 17 lines and
// leaves 9, and the second takes 8 and leaves 1. The third needs 14, so it opens a new page and
// leaves 55 - 14 = 41.
void printSimulationStructure(const SimulationStructure& sc, const Title& DATLBL, ResultWriter& out) {
    writeHeading(sc, DATLBL, out);
    int32_t left = kLinesAfterHeading;
    const auto makeRoom = [&](int32_t rows) {
        // A table that exactly fills the remaining lines stays on the page. One longer than a
        // whole page drives the count below zero, which sends the next table to a new page.
        if (rows + kTableLines > left) {
            out.page();
            left = kLinesOnNewPage;
        }
        left -= rows + kTableLines;
    };
    makeRoom(sc.NHG);
    writeGroupTable("Heterogeneity structure", sc.NHG, sc.NH, sc.HPAR, out);
    makeRoom(sc.NBG);
    writeGroupTable("Behavior structure", sc.NBG, sc.NB, sc.BPAR, out);
    makeRoom(sc.t);
    writeTimeTable(sc.t, sc.TPAR, out);
}

}  // namespace ortolan
