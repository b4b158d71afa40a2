/*
 * Lays out a finished ModelTable as fixed-column text records on a ResultWriter; nothing is fitted
 * here. writeModelTable sets the order: heading and counts, a ranked table per likelihood kind,
 * the AICc explanation, a block for each model, then the averages. Every non-empty record begins
 * with a blank for the carriage control, so the literals start with a space and writeWrapped puts
 * one before its lines. Columns line up because cells are built to a set width before they are
 * joined, so a width changed in a heading must change in the rows too.
 */
#include "engine/models/model_table_lines.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/fortran_format.h"

namespace ortolan {

namespace {

constexpr size_t kWidth = 80;  // columns after the carriage control
// A longer name gets a line of its own in the ranked table.
constexpr size_t kNameWidth = 12;

std::string trimmedTitle(const Title& title) {
    std::string s(title.begin(), title.end());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A value in F(w.d), or "-" at the right of the field when there is none.
std::string field(const std::optional<double>& v, int w, int d) {
    // w - 1 blanks and the dash fill exactly w columns. w must be at least 1, since a negative
    // count would turn into a huge size_t.
    if (!v) return std::string(static_cast<size_t>(w - 1), ' ') + "-";
    return fmtF(*v, w, d);
}

// Text wider than the field is returned whole, never cut, so it would push the columns after it to
// the right.
std::string right(const std::string& text, size_t w) {
    return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

// Words of `text` on lines of at most kWidth columns, each after `indent`.
void writeWrapped(ResultWriter& out, const std::string& indent, const std::string& text) {
    std::string line = indent;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 counts the joining blank: 70 columns and a word of 10 make 81, so the line goes
        // out first. A line that holds only the indent is never flushed, so a word too long for
        // any line stands alone, unsplit and over the limit.
        if (line.size() > indent.size() && line.size() + 1 + word.size() > kWidth) {
            out.line(" " + line);
            line = indent;
        }
        if (line.size() > indent.size()) line += ' ';
        line += word;
        start = end + 1;
    }
    // Writes the unfinished last line; an empty text writes nothing at all.
    if (line.size() > indent.size()) out.line(" " + line);
}

const char* kindText(LikelihoodKind kind) {
    return kind == LikelihoodKind::full ? "Full likelihood (N in the likelihood)"
                                        : "Conditional likelihood (Huggins 1989)";
}

// The texts must fit the 20 columns that writeRankedTable gives them; the longest, "singular
// info.", takes 14.
std::string stateText(FitState s) {
    switch (s) {
        case FitState::fitted: return "";
        case FitState::notConverged: return "not converged";
        case FitState::boundary: return "at a boundary";
        case FitState::singular: return "singular info.";
    }
    return "";
}

std::string interval(const ValueInterval& i) { return field(i.lower, 12, 2) + " to " + field(i.upper, 12, 2); }

void writeRankedTable(ResultWriter& out, const ModelTable& table, LikelihoodKind kind) {
    std::vector<const ModelFit*> rows;
    for (const ModelFit& m : table.models) {
        // The pointers refer into table.models, which stays unchanged for the whole call.
        if (m.definition.kind == kind) rows.push_back(&m);
    }
    if (rows.empty()) return;
    // Ranked models first in rank order, then the others as asked.
    std::stable_sort(rows.begin(), rows.end(), [](const ModelFit* a, const ModelFit* b) {
        // A model without a rank sorts as 1 << 30, behind the real ranks. Such models tie with
        // each other, and only a stable sort keeps them in table order.
        return a->rank.value_or(1 << 30) < b->rank.value_or(1 << 30);
    });
    out.line("");
    out.line(" " + std::string(kindText(kind)));
    out.line("");
    // These widths mirror the cells of the rows below: 4 + 1 + 12 + 3 + 12 + 10 + 8 + 8 + 11 + 9 =
    // 78 columns, within kWidth.
    out.line(" Rank " + std::string("Model").append(kNameWidth - 5, ' ') + right("K", 3) + right("ln L", 12) +
             right("AICc", 10) + right("Delta", 8) + right("Weight", 8) + right("N-hat", 11) + right("SE", 9));
    for (const ModelFit* m : rows) {
        // Three blanks and a dash match the four columns of fmtI.
        std::string row = m->rank ? fmtI(*m->rank, 4) : std::string(3, ' ') + "-";
        const bool longName = m->definition.name.size() > kNameWidth;
        // The rank and the long name take one line; the numbers follow on the next, under a blank
        // rank and a blank name, so that they stay in their columns.
        if (longName) {
            out.line(" " + row + " " + m->definition.name);
            row = std::string(4, ' ');
        }
        std::string name = longName ? "" : m->definition.name;
        name.resize(kNameWidth, ' ');
        row += " " + name + fmtI(m->parameters, 3) + field(m->logLikelihood, 12, 4) + field(m->aicc, 10, 3) +
               field(m->deltaAicc, 8, 3) + field(m->weight, 8, 4);
        if (m->state == FitState::fitted) {
            row += field(m->nhat, 11, 2) + field(m->se, 9, 2);
        } else {
            // The state takes the place of N-hat and SE, and 20 is the sum of their widths, 11 +
            // 9.
            row += right(stateText(m->state), 20);
        }
        out.line(" " + row);
    }
}

void writeModel(ResultWriter& out, const ModelFit& m) {
    out.line("");
    out.line(" " + m.definition.name + ", " +
             (m.definition.kind == LikelihoodKind::full ? "full likelihood" : "conditional likelihood") +
             ", K = " + std::to_string(m.parameters));
    if (!m.estimates.empty()) {
        out.line("     Parameter           Estimate          SE");
        for (const ParameterEstimate& p : m.estimates) {
            std::string name = p.name;
            // Only pads: a name of more than 16 characters is kept whole and shifts the numbers of
            // its own row.
            if (name.size() < 16) name.resize(16, ' ');
            out.line("     " + name + field(p.estimate, 12, 4) + field(p.se, 12, 4));
        }
    }
    // Estimates are listed whatever the state, but intervals only for a fitted model.
    if (m.state == FitState::fitted) {
        out.line("     Log-normal 95 percent interval for N " + interval(m.lognormal));
        if (m.definition.kind == LikelihoodKind::full)
            out.line("     Profile likelihood interval for N    " + interval(m.profile));
    }
    for (const std::string& note : m.notes) writeWrapped(out, "    ", note);
}

void writeAverage(ResultWriter& out, const ModelAverage& a, LikelihoodKind kind, bool any) {
    // With no model of this kind in the table the section is left out. That differs from models
    // being there without an average, which is reported below.
    if (!any) return;
    out.line("");
    out.line(" Model-averaged N (Buckland et al. 1997): " +
             std::string(kind == LikelihoodKind::full ? "full likelihood" : "conditional likelihood"));
    if (a.nhat) {
        out.line("     N-bar " + field(a.nhat, 12, 2) + "   unconditional SE " + field(a.se, 10, 2));
        out.line("     Log-normal 95 percent interval for N " + interval(a.lognormal));
        std::string models;
        for (const std::string& name : a.models) models += (models.empty() ? "" : ", ") + name;
        writeWrapped(out, "    ", "Models averaged: " + models + ".");
    } else {
        out.line("     No model of this likelihood has an N-hat: no average.");
    }
    for (const std::string& note : a.notes) writeWrapped(out, "    ", note);
}

}  // namespace

void writeModelTable(ResultWriter& out, const Title& title, const ModelTable& table) {
    out.page();
    out.line("");
    out.line(" Likelihood models ranked by AICc, with N averaged over the models.");
    out.line(" " + trimmedTitle(title));
    out.line("");
    out.line(" Number of trapping occasions was        " + fmtI(table.occasions, 5));
    out.line(" Number of animals captured, M(t+1), was " + fmtI(table.animals, 5));
    bool anyFull = false, anyConditional = false;
    // The conditional expression yields the flag itself, not a copy, so the assignment sets one of
    // the two.
    for (const ModelFit& m : table.models)
        (m.definition.kind == LikelihoodKind::full ? anyFull : anyConditional) = true;
    // A kind without models prints nothing, not even its heading.
    writeRankedTable(out, table, LikelihoodKind::full);
    writeRankedTable(out, table, LikelihoodKind::conditional);
    out.line("");
    writeWrapped(out, "",
                 "AICc = -2 ln L + 2K + 2K(K+1)/(n-K-1), n = M(t+1) (Hurvich and Tsai 1989), compared within each "
                 "likelihood only. ln L of the full likelihood leaves out the constant -sum ln(n(h)!) over the "
                 "distinct histories h; the conditional one leaves out nothing.");
    out.line("");
    out.line(" Parameters on their natural scale (p(TERMS): coefficients on the logit scale)");
    for (const ModelFit& m : table.models) writeModel(out, m);
    writeAverage(out, table.full, LikelihoodKind::full, anyFull);
    writeAverage(out, table.conditional, LikelihoodKind::conditional, anyConditional);
}

}  // namespace ortolan
