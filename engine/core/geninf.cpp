/*
 * Prints two pages of fixed text to the listing, each begun by TITLE: an introduction, then a
 * notation table followed by the version history. The texts are constant arrays, and GENINF walks
 * them in order and sends one record per line to Listing::write. Each record built here starts
 * with a blank, the carriage-control character for a plain next line. The column widths are kept
 * by padding, so the table heading, its rule and its rows line up only while they use the same
 * numbers.
 */
#include "engine/core/geninf.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/core/listing.h"
#include "engine/core/title.h"

namespace ortolan {

namespace {

// Size of both text arrays. An array given fewer lines still compiles and is filled up with empty
// ones at its end, so removing a line moves up those after it; a 41st line does not compile.
constexpr int TEXT_LINES = 40;
// Width without the carriage-control character. The longest notation lines use all 60 columns, and
// textLine cuts a longer one without notice.
constexpr size_t TEXT_WIDTH = 60;

// The introduction, lines 1 to 40 (35 are printed).
constexpr std::array<std::string_view, TEXT_LINES> INTRODUCTION = {
    "             P R O G R A M    O R T O L A N",
    "             =============    =============",
    "",
    "",
    "This program computes the inference procedures for capture",
    "data from closed animal populations: tests of the capture",
    "model, of closure and of uniform density, and estimates of",
    "population size and density. The methods, their notation",
    "and their assumptions are those of the reference monograph",
    "on capture data, called the Monograph in all later text.",
    "A set of eight models is used to select the appropriate",
    "estimator: M(o), M(h), M(b), M(bh), M(t), M(ht), M(bt) and",
    "M(tbh). The subscript o marks the null case, with the same",
    "probability of capture for all animals on all occasions;",
    "the letters stand for",
    "   h, heterogeneity of capture probabilities in the",
    "       population;",
    "   b, capture probabilities that change by a behavioural",
    "       response after the first capture;",
    "   t, time-specific changes in capture probabilities.",
    "The eight models cover all combinations of these three",
    "factors, from none of them, M(o), to all of them, M(tbh).",
    "Population estimates from removal data, the numbers of new",
    "animals caught on each occasion, can also be obtained with",
    "the removal models M(b) and M(bh).",
    "A table of the notation used in this program and the",
    "corresponding notation of the Monograph follows. The",
    "program's symbol is given in the left column, then its",
    "meaning and the symbol that the Monograph uses for it.",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};

// The notation page, lines 1 to 40 (5 to 40 are printed).
constexpr std::array<std::string_view, TEXT_LINES> NOTATION = {
    "",
    "",
    "",
    "",
    "                         Notation",
    "",
    "t      - number of trapping occasions. Corresponds to little",
    "         t in the Monograph.",
    "n(j)   - number of animals captured in the jth sample,",
    "         j=1,...,t. Corresponds to little n subscript j in",
    "         the Monograph.",
    "n.     - sum of the n(j), the total number of captures in",
    "         the experiment. Corresponds to little n subscript",
    "         dot in the Monograph.",
    "",
    "u(j)   - number of new (unmarked) animals captured in the",
    "         jth sample, j=1,...,t. Corresponds to little u",
    "         subscript j in the Monograph.",
    "f(j)   - the capture frequencies: the number of individuals",
    "         captured exactly j times in t days of trapping,",
    "         j=1,...,t.",
    "M(j)   - the number of marked animals in the population at",
    "         the time of the jth sample, j=2,...,t; M(1) equals",
    "         zero. Corresponds to big M subscript j in the",
    "         Monograph.",
    "M(t+1) - the number of distinct individuals caught during",
    "         the experiment. Corresponds to big M subscript t+1",
    "         in the Monograph.",
    "N-hat  - the estimated population. Corresponds to big N with",
    "         a caret in the Monograph.",
    "p-hat  - estimated probability of capture; p-hat(j) is the",
    "         estimated probability of capture by occasion.",
    "         Corresponds to little p with a caret in the",
    "         Monograph.",
    "p-bar  - average probability of capture for the generalized",
    "         removal model. Corresponds to little p with a bar",
    "         in the Monograph.",
    "c-hat  - estimated probability of recapture. Corresponds to",
    "         little c with a caret in the Monograph.",
    "",
};

// One row of the version table. The date is free text that is only printed, so the rows appear in
// the order of the array and not by any sorting.
struct Version {
    std::string_view date;
    std::string_view change;
};

// The outer double braces are needed because std::array wraps a plain array of structs. A new
// entry needs the count raised as well; a count larger than the list would print a row without
// date or text.
constexpr std::array<Version, 8> VERSIONS = {{
    {"March 1980", "Implemented 'read input data' card in task read captures"},
    {"Jan. 06, 1982", "Chi-square pooling in model selection procedure implemented."},
    {"March 15, 1982", "Beta distribution for task simulate implemented"},
    {"Oct. 31, 1984", "Modified to run on IBM PC microcomputer"},
    {"April 5, 1987", "Corrected grammar and spelling in several error messages"},
    {"Oct. 21, 1987", "Implemented I= and L= parameters on command line"},
    {"Nov. 10, 1990", "Chao estimators for M(t), M(h), and M(th) added"},
    {"May  1, 1991", "M(tb) added, CI calculation, simulation changes"},
}};

// One line of the fixed text: a blank and the line padded to 60 characters.
std::string textLine(std::string_view line) {
    std::string out = " " + std::string(line);
    // resize pads a short line and cuts a long one, so the record has 61 characters either way:
    // the control character and 60 columns. An empty line becomes 61 blanks.
    out.resize(1 + TEXT_WIDTH, ' ');
    return out;
}

// Brings a text to exactly width characters, cutting it if it is longer. The longest date, "March
// 15, 1982", has 14 characters and so fits the 15 used below.
std::string padded(std::string_view text, size_t width) {
    std::string out(text);
    out.resize(width, ' ');
    return out;
}

}  // namespace

void GENINF(Listing& listing) {
    // The horizontal line of the PC character set, held as its single byte. Listing::write turns
    // it into UTF-8, so here a count of characters is still a count of columns.
    constexpr char RULE = '\xC4';
    TITLE(listing);
    for (int k = 0; k < 3; ++k) listing.write("");
    for (int line = 1; line <= 35; ++line) listing.write(textLine(INTRODUCTION[line - 1]));

    TITLE(listing);
    for (int line = 5; line <= TEXT_LINES; ++line) listing.write(textLine(NOTATION[line - 1]));
    listing.write("");
    listing.write("");
    listing.write(" " + padded("Version", 15) + "  Changes");
    // The rule repeats the layout of the heading and rows: one blank, 15 columns, two blanks, then
    // the changes from column 19. Its 62 columns cover the longest change text, which has 60; the
    // change text itself is neither padded nor cut.
    listing.write(" " + std::string(15, RULE) + "  " + std::string(62, RULE));
    for (const Version& v : VERSIONS) listing.write(" " + padded(v.date, 15) + "  " + std::string(v.change));
}

}  // namespace ortolan
