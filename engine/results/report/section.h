#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/results/figures/svg_plot.h"
#include "engine/results/report/html.h"
#include "engine/results/report/json_fields.h"

namespace ortolan::report {

// What the sections of one page learn from those before them: the
// summary statistics already shown (so that a figure appears once) and the
// estimator the last model selection suggested.
struct PageContext {
    // The task whose section showed these statistics (by their text), 0 for none.
    std::map<std::string, int> statisticsShown;
    struct Suggestion {
        std::string code;  // the estimator's code ("null")
        int task = 0;      // the model-selection task that suggested it
    };
    std::optional<Suggestion> suggested;
    // Each figure drawn (what it draws, without its id and title) and its
    // number and id, so that a figure the same as one before is not drawn
    // again but referred to.
    struct Drawn {
        std::string number, id;
    };
    std::map<std::string, Drawn> figuresDrawn;
};

// The body of one task's section while it is built: its tables come first,
// then its figures. Members of the task entry that a renderer shows are
// taken, so that whatever is left can still be listed at the end.
class Section {
public:
    // The section of the task at `index` (1, 2, ... in deck order).
    Section(const Json& task, int index, bool drawFigures, PageContext& page);

    const Json& task() const { return task_; }
    int index() const { return index_; }
    PageContext& page() { return page_; }
    // The member `key` of the task entry, marked as shown (nullptr if absent).
    const Json* take(std::string_view key);
    bool taken(std::string_view key) const { return taken_.count(std::string(key)) > 0; }

    void table(const Table& table);
    void note(std::string_view text);
    // A note whose HTML is given as it stands (a link to another section).
    void noteHtml(std::string_view html);
    // A warning of the task's own (not a numbered message), styled as one.
    void warning(std::string_view text);
    // A finding the reader must not miss (coverage far below nominal).
    void flag(std::string_view text);
    // Draws a figure with `draw` (given the figure's name: its unique id
    // and its title) and places it with `caption` as its caption; a figure
    // the same as one drawn before on the page is referred to instead.
    void figure(const std::string& caption, const std::function<std::string(const figures::FigureName&)>& draw);

    std::string html() const { return tables_ + figures_; }

private:
    const Json& task_;
    int index_;
    PageContext& page_;
    std::string id_;
    bool drawFigures_;
    int figureCount_ = 0;
    std::set<std::string> taken_;
    std::string tables_, figures_;
};

// The renderers of the task entries, one per task of the card language.
void readCapturesSection(Section& section);
void modelSelectionSection(Section& section);
void closureSection(Section& section);
void populationEstimateSection(Section& section);
void uniformDensitySection(Section& section);
void densitySection(Section& section);
void simulationSection(Section& section);
void spatialSection(Section& section);
void likelihoodModelsSection(Section& section);

// Shown wherever a task carries summary statistics: the table of n(j),
// M(j), u(j) and f(j) by occasion, and their two figures.
void statisticsBlock(Section& section, const Json* statistics);

// The table of estimates (each an entry of the document's "estimates"),
// the figure of their intervals and each likelihood estimator's profile.
void estimatesBlock(Section& section, const Json::array_t& estimates);

// A member name of the document in words ("records_left_out": "Records
// left out"), from a table of the names that need more than their words.
std::string label(std::string_view key);

// A matrix (rows of numbers, or a lower triangle) as a table whose rows and
// columns are headed by `names` (1, 2, ... beyond them).
Table matrixTable(const std::string& caption, const Json& rows, const std::vector<std::string>& names);

// Whatever members of the task entry no renderer took: scalars in one
// table, arrays of objects each as a table, long arrays only counted.
void remainingValues(Section& section);
// The same for the members of `object` for which `shown` is false; the
// tables of its arrays of objects are captioned with `context` before
// their name.
void valuesTable(Section& section, const std::string& caption, const Json& object,
                 const std::function<bool(const std::string&)>& shown, const std::string& context = "");

}  // namespace ortolan::report
