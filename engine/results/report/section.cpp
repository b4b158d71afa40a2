#include "engine/results/report/section.h"

namespace ortolan::report {

Section::Section(const Json& task, int index, bool drawFigures)
    : task_(task), index_(index), id_("task-" + std::to_string(index)), drawFigures_(drawFigures) {}

const Json* Section::take(std::string_view key) {
    taken_.insert(std::string(key));
    return member(task_, key);
}

void Section::table(const Table& table) {
    if (!table.empty()) tables_ += table.html();
}

void Section::note(std::string_view text) { tables_ += "<p>" + escapeHtml(text) + "</p>\n"; }

void Section::warning(std::string_view text) {
    tables_ += "<p class=\"warning\"><span class=\"severity\">warning</span>: " + escapeHtml(text) + "</p>\n";
}

void Section::figure(const std::string& caption, const std::function<std::string(const figures::FigureName&)>& draw) {
    figures_ += "<figure>\n";
    if (drawFigures_) {
        const figures::FigureName name{id_ + "-figure-" + std::to_string(++figureCount_), caption};
        figures_ += draw(name);
    } else {
        figures_ += "<p class=\"no-figure\">Not drawn: PLplot's SVG driver is not installed.</p>";
    }
    figures_ += "\n<figcaption>" + escapeHtml(caption) + "</figcaption>\n</figure>\n";
}

}  // namespace ortolan::report
