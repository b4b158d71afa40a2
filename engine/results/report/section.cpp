/*
 * Gathers the HTML of one task's section, with tables and notes in one buffer and figures in
 * another, each in the order of the calls. It also records which keys were taken, and uses the
 * page context to replace a repeated figure with a link to the first.
 */
#include "engine/results/report/section.h"

namespace ortolan::report {

Section::Section(const Json& task, int index, bool drawFigures, PageContext& page)
    : task_(task), index_(index), page_(page), id_("task-" + std::to_string(index)), drawFigures_(drawFigures) {}

const Json* Section::take(std::string_view key) {
    // Recorded even when the task lacks the key.
    taken_.insert(std::string(key));
    return member(task_, key);
}

void Section::table(const Table& table) {
    if (!table.empty()) tables_ += table.html();
}

void Section::note(std::string_view text) { tables_ += "<p>" + escapeHtml(text) + "</p>\n"; }

void Section::flag(std::string_view text) { tables_ += "<p class=\"flag\">" + escapeHtml(text) + "</p>\n"; }

// The text goes in as markup, so the caller must escape any document text in it.
void Section::noteHtml(std::string_view html) { tables_ += "<p>" + std::string(html) + "</p>\n"; }

void Section::warning(std::string_view text) {
    tables_ += "<p class=\"warning\"><span class=\"severity\">warning</span>: " + escapeHtml(text) + "</p>\n";
}

namespace {

// What a figure draws: its markup without its id and its title.
std::string drawing(std::string svg, const figures::FigureName& name) {
    const std::size_t title = svg.find("<title");
    const std::size_t titleEnd = svg.find("</title>", title);
    // The 8 is the length of "</title>".
    if (title != std::string::npos && titleEnd != std::string::npos) svg.erase(title, titleEnd + 8 - title);
    // The id differs for each figure, so it is removed throughout; otherwise identical drawings
    // would never compare equal.
    for (std::size_t at = svg.find(name.id); at != std::string::npos; at = svg.find(name.id, at))
        svg.erase(at, name.id.size());
    return svg;
}

}  // namespace

void Section::figure(const std::string& caption, const std::function<std::string(const figures::FigureName&)>& draw) {
    if (!drawFigures_) {
        figures_ +=
            "<figure>\n<p class=\"no-figure\">Not drawn: PLplot's SVG driver is not installed.</p>\n<figcaption>" +
            escapeHtml(caption) + "</figcaption>\n</figure>\n";
        return;
    }
    const figures::FigureName name{id_ + "-figure-" + std::to_string(figureCount_ + 1), caption};
    const std::string svg = draw(name);
    // emplace keeps an existing entry, so drawn refers to the first figure with this drawing.
    const auto [drawn, isNew] = page_.figuresDrawn.emplace(
        drawing(svg, name),
        PageContext::Drawn{std::to_string(index_) + "." + std::to_string(figureCount_ + 1), name.id});
    // A repeat returns before the count rises, so the next new figure gets the number it would
    // have used.
    if (!isNew) {
        figures_ += "<p class=\"same-figure\">" + escapeHtml(caption) + ": the same as <a href=\"#" + drawn->second.id +
                    "\">Figure " + drawn->second.number + "</a>.</p>\n";
        return;
    }
    ++figureCount_;
    figures_ += "<figure>\n" + svg + "\n<figcaption><span class=\"number\">Figure " + drawn->second.number +
                ".</span> " + escapeHtml(caption) + "</figcaption>\n</figure>\n";
}

}  // namespace ortolan::report
