/*
 * Builds the HTML page as one string: head, run header, contents list, then one section per task
 * in document order. A task's name picks its renderer from a table, and remainingValues then lists
 * whatever that renderer did not take. One PageContext passes through all the task sections, so a
 * later one can refer back to a figure or suggestion of an earlier one. Section ids are built from
 * the task's position, and the contents links rely on the same numbering.
 */
#include <cctype>
#include <string_view>

#include "engine/results/figures/svg_plot.h"
#include "engine/results/report/report.h"
#include "engine/results/report/report_style.h"
#include "engine/results/report/section.h"

namespace ortolan::report {
namespace {

// Pairs a task name, matched exactly and with case, with its renderer. The view points at a string
// literal, so it stays valid for the whole run.
struct Renderer {
    std::string_view task;
    void (*render)(Section&);
};

// The task names of the results document and who renders them. A sufficient
// statistics reader runs its estimator, so its entry reads like an estimate.
constexpr Renderer RENDERERS[] = {
    {"read captures", readCapturesSection},
    {"read population", populationEstimateSection},
    {"model selection", modelSelectionSection},
    {"closure test", closureSection},
    {"population estimate", populationEstimateSection},
    {"uniform density test", uniformDensitySection},
    {"density estimate", densitySection},
    {"read density", densitySection},
    {"spatial density", spatialSection},
    {"simulate", simulationSection},
    {"likelihood models", likelihoodModelsSection},
};

std::string capitalised(std::string text) {
    // toupper is undefined for negative values other than EOF, so the cast is needed where char is
    // signed and the first byte belongs to a UTF-8 sequence.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

struct MessageCounts {
    int warnings = 0, errors = 0;
};

// Severities other than these two exact words are not counted, so a task with nothing but notes
// shows no count in the contents.
MessageCounts countMessages(const Json& task) {
    MessageCounts counts;
    for (const Json& m : elements(member(task, "messages"))) {
        const std::string severity = text(m, "severity");
        if (severity == "warning") ++counts.warnings;
        if (severity == "error") ++counts.errors;
    }
    return counts;
}

// Puts errors before warnings and leaves out zeros: 2 errors and 1 warning give "2 errors, 1
// warning". With neither the text is empty, and the contents list then omits the brackets too.
std::string countText(const MessageCounts& c) {
    std::string out;
    auto add = [&](int n, const char* one, const char* many) {
        if (n == 0) return;
        if (!out.empty()) out += ", ";
        out += std::to_string(n) + " " + (n == 1 ? one : many);
    };
    add(c.errors, "error", "errors");
    add(c.warnings, "warning", "warnings");
    return out;
}

// The messages of a task (or of the run), warnings and errors each styled
// as such, and how many more the engine did not keep.
std::string messagesAside(const Json& owner, const char* heading) {
    std::string out = "<aside class=\"messages\">\n<h3>" + std::string(heading) + "</h3>\n";
    const auto& messages = elements(member(owner, "messages"));
    const auto notKept = number(owner, "messages_not_kept");
    const std::string more = notKept && *notKept > 0
                                 ? "<p>" + formatNumber(*notKept) + " further messages were not kept.</p>\n"
                                 : std::string();
    // Messages can be absent while some were dropped; then the number dropped stands alone,
    // without "None.".
    if (messages.empty()) return out + (more.empty() ? "<p>None.</p>\n" : more) + "</aside>\n";
    out += "<ul>\n";
    for (const Json& m : messages) {
        const std::string severity = text(m, "severity");
        const std::string number = text(m, "number");
        // The class is one of three fixed words, so the document's own severity never enters the
        // attribute. A severity such as "info" is styled as a note but still shown, escaped, under
        // its own word.
        const std::string cls = severity == "error" || severity == "warning" ? severity : "note";
        out += "<li class=\"" + cls + "\"><span class=\"severity\">" +
               escapeHtml(severity.empty() ? "message" : severity) + "</span>" +
               (number.empty() ? "" : " " + escapeHtml(number)) + ": " + escapeHtml(text(m, "text")) + "</li>\n";
    }
    return out + "</ul>\n" + more + "</aside>\n";
}

std::string taskSection(const Json& task, int index, bool drawFigures, PageContext& page) {
    const std::string id = "task-" + std::to_string(index);
    const std::string name = text(task, "task");
    Section section(task, index, drawFigures, page);
    // The results of these calls are dropped on purpose: they mark the keys as taken, so that
    // remainingValues does not repeat what is read straight from the task below.
    section.take("task");
    section.take("card");
    section.take("title");
    section.take("messages");
    section.take("messages_not_kept");
    const Json* finished = section.take("finished");
    // Only an explicit false brings the note; a task without the member is not reported as
    // unfinished.
    if (finished != nullptr && finished->is_boolean() && !finished->get<bool>()) {
        section.note("The task did not finish (its messages say why).");
    }
    // The names in the table are distinct, so at most one renderer runs. For an unknown name none
    // does, and the task's values all fall to remainingValues.
    for (const Renderer& r : RENDERERS) {
        if (name == r.task) r.render(section);
    }
    // Must follow the renderer, because it prints the keys that have not been taken by then.
    remainingValues(section);

    // The title card the task ran under heads its section, as it heads the
    // task's pages of the listing.
    const std::string title = text(task, "title");
    std::string out = "<section id=\"" + id + "\" class=\"task\">\n<h2><span class=\"task-name\">" +
                      std::to_string(index) + ". " + escapeHtml(capitalised(name.empty() ? "task" : name)) + "</span>" +
                      (title.empty() ? "" : "<span class=\"task-title\">" + escapeHtml(title) + "</span>") + "</h2>\n";
    const std::string card = text(task, "card");
    if (!card.empty()) out += "<pre class=\"card\">" + escapeHtml(card) + "</pre>\n";
    // Its messages before its results, which they may qualify.
    if (!elements(member(task, "messages")).empty() || number(task, "messages_not_kept").value_or(0) > 0) {
        out += messagesAside(task, "Messages");
    }
    out += "<div class=\"results\">\n" + section.html() + "</div>\n</section>\n";
    return out;
}

// The deck's title: that of its first title card, which heads the
// listing's first result page.
std::string deckTitle(const Json::array_t& tasks) {
    // Tasks without a title are passed over, so the title may come from a later task; if none has
    // one the result is empty and callers use their own fallback.
    for (const Json& task : tasks) {
        if (std::string title = text(task, "title"); !title.empty()) return title;
    }
    return {};
}

std::string runHeader(const Json& document, const ReportSettings& settings) {
    const Json* program = member(document, "program");
    const std::string version = program == nullptr ? "" : text(*program, "name") + " " + text(*program, "version");
    // A date in the settings wins over the document's.
    const std::string date = settings.date.empty() ? text(document, "date") : settings.date;
    const std::string title = deckTitle(elements(member(document, "tasks")));
    std::string out = "<header>\n<h1>" + escapeHtml(title.empty() ? "Ortolan report" : title) + "</h1>\n";
    // Without a deck title the heading already says "Ortolan report", so the subtitle would only
    // repeat it.
    if (!title.empty()) out += "<p class=\"subtitle\">Ortolan report</p>\n";
    out += "<dl class=\"run\">\n";
    auto item = [&](const char* term, const std::string& value) {
        // An empty value drops its term as well, so the list has no blank entries.
        if (!value.empty()) out += "<dt>" + std::string(term) + "</dt><dd>" + escapeHtml(value) + "</dd>\n";
    };
    item("Deck", text(document, "deck"));
    item("Listing", text(document, "listing"));
    item("Date", date);
    item("Program", version);
    out += "</dl>\n";
    const Json* completed = member(document, "completed");
    if (completed != nullptr && completed->is_boolean() && !completed->get<bool>()) {
        const std::string reason = text(document, "reason");
        out += "<p class=\"ended\">The run ended early" +
               (reason.empty() ? std::string(".") : ": " + escapeHtml(reason)) + "</p>\n";
    }
    if (!elements(member(document, "messages")).empty() || number(document, "messages_not_kept").value_or(0) > 0) {
        out += messagesAside(document, "Messages outside the tasks");
    }
    return out + "</header>\n";
}

}  // namespace

std::string renderReport(const Json& document, const ReportSettings& settings) {
    // Asked once, so that the notice at the top and the task sections agree on whether figures are
    // drawn.
    const bool drawFigures = figures::svgDeviceAvailable();
    const auto& tasks = elements(member(document, "tasks"));

    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    // Nothing may be fetched: no scripts, fonts, images or styles from outside.
    page += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n";
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    const std::string deck = text(document, "deck");
    const std::string title = deckTitle(tasks);
    // Falls back in steps: the deck title, then "Ortolan report: " with the deck's name, then
    // "Ortolan report" alone.
    page += "<title>" + escapeHtml(!title.empty() ? title : "Ortolan report" + (deck.empty() ? "" : ": " + deck)) +
            "</title>\n";
    page += "<style>" + std::string(REPORT_STYLE) + "</style>\n</head>\n<body>\n";
    page += runHeader(document, settings);

    page += "<nav aria-labelledby=\"contents\">\n<h2 id=\"contents\">Contents</h2>\n";
    if (tasks.empty()) page += "<p>No tasks in this run.</p>\n";
    page += "<ol>\n";
    int index = 0;
    // Counts from 1 exactly as the loop over the sections does; the link "#task-1" reaches the
    // first section only while both loops visit the same tasks in the same order.
    for (const Json& task : tasks) {
        ++index;
        const std::string counts = countText(countMessages(task));
        page += "<li><a href=\"#task-" + std::to_string(index) + "\">" + escapeHtml(capitalised(text(task, "task"))) +
                "</a>" + (counts.empty() ? "" : "<span class=\"count\">(" + counts + ")</span>") + "</li>\n";
    }
    page += "</ol>\n</nav>\n<main>\n";
    if (!drawFigures)
        page += "<p class=\"no-figure\">Figures are not drawn: PLplot's SVG driver is not installed.</p>\n";
    index = 0;
    // It must outlive the loop and be shared by its calls: a fresh context for each task would
    // lose the figures already drawn and the suggested estimator.
    PageContext context;
    for (const Json& task : tasks) page += taskSection(task, ++index, drawFigures, context);
    page += "</main>\n</body>\n</html>\n";
    return page;
}

}  // namespace ortolan::report
