/*
 * Serves help text straight from the open help file instead of keeping it in memory. One pass at
 * the start records where each topic begins and how many lines it has, matching topics to codes
 * purely by their order in the file. Showing a topic then means finding its code, seeking to the
 * recorded offset and reading that many lines, so read_help_file must run first and the stream
 * must stay open.
 */
#include "frontend/app/help.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "frontend/window/dialog.h"
#include "frontend/window/video.h"

namespace ortolan::app {

namespace {

constexpr int HELP_TOP = 10;
constexpr int HELP_TEXT_COL = 2;
constexpr int HELP_TEXT_WIDTH = 78;  // inside the frame
constexpr int HELP_LINE_LIMIT = 80;  // what is read of a line
constexpr int PROMPT_COL = 53;

bool same_code(std::string_view head, std::string_view code) {
    // Only the first three characters count, so "title" finds "TIT"; the lengths must then agree,
    // which keeps "RT" from matching "RTR".
    code = code.substr(0, 3);
    if (head.size() != code.size()) return false;
    for (std::size_t i = 0; i < code.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(head[i])) != std::toupper(static_cast<unsigned char>(code[i])))
            return false;
    return true;
}

// One line of the help file, without its line end (a carriage return of a
// file written on DOS included), at most 80 characters of it.
std::string help_line(std::ifstream& file) {
    std::string line;
    std::getline(file, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > static_cast<std::size_t>(HELP_LINE_LIMIT)) line.resize(HELP_LINE_LIMIT);
    return line;
}

// One window of a topic: count lines read on from the file.
void show_help_page(FrontEnd& app, int count) {
    // The frame takes a row above and below the text: 14 lines give bottom 25, with text on rows
    // 11 to 24 and the prompt on the lower border.
    const int bottom = HELP_TOP + count + 1;
    WINDOW* w = window::open_window(app.console, HELP_TOP, 1, bottom, window::SCREEN_COLS, 1, app.att.help_att, 1,
                                    app.att.help_att);
    window::printstring(app.console.screen, bottom, PROMPT_COL, "Press any key to continue");
    for (int i = 0; i < count; ++i) {
        const std::string line = help_line(app.helpfile);
        window::printstring(app.console.screen, HELP_TOP + 1 + i, HELP_TEXT_COL,
                            std::string_view(line).substr(0, HELP_TEXT_WIDTH));
    }
    window::waitkey(app.console);
    window::close_window(app.console, w);
}

}  // namespace

void read_help_file(FrontEnd& app, const std::vector<std::filesystem::path>& candidates) {
    for (std::size_t i = 0; i < app.topic.size(); ++i) app.topic[i] = helper{std::string(HELP_CODES[i]), 0, 1};
    for (const std::filesystem::path& candidate : candidates) {
        app.helpfile.close();
        app.helpfile.clear();
        app.helpfile.open(candidate, std::ios::in | std::ios::binary);
        if (app.helpfile) break;
    }
    if (!app.helpfile.is_open()) throw ProgramExit{0, "Failed to open help file"};

    int opened = 0;  // topics opened so far
    std::streamoff offset = 0;
    std::string line;
    while (std::getline(app.helpfile, line)) {
        // The added 1 is the newline getline drops. A carriage return is still in the line because
        // the file is opened in binary: "*Title\r\n" at offset 0 gives size 7 and next offset 8,
        // with the topic's text at 1.
        const std::streamoff next = offset + static_cast<std::streamoff>(line.size()) + 1;
        if (!line.empty() && line.front() == '*') {
            if (opened < HELP_TOPICS) app.topic[static_cast<std::size_t>(opened)].addr = offset + 1;
            // Counted even past HELP_TOPICS, so that lines under a surplus "*" are not added to
            // the last topic.
            ++opened;
        } else if (opened >= 1 && opened <= HELP_TOPICS) {
            ++app.topic[static_cast<std::size_t>(opened - 1)].lines;
        }
        offset = next;
    }
    // The loop ends with the stream in a failed state, in which later seeks would fail too.
    app.helpfile.clear();
}

void print_help(FrontEnd& app, std::string_view code) {
    const auto found =
        std::find_if(app.topic.begin(), app.topic.end(), [code](const helper& h) { return same_code(h.head, code); });
    if (found == app.topic.end()) return;
    app.helpfile.clear();
    app.helpfile.seekg(found->addr);
    if (!app.helpfile) {
        const int error = errno;
        app.helpfile.clear();
        window::display_error(app.console, std::string("Fseek failed: ") + std::strerror(error));
        return;
    }
    // Each page reads on from where the previous one stopped, so there is one seek for the whole
    // topic: 30 lines show as 14, 14 and 2.
    for (int left = found->lines; left > 0; left -= HELP_PAGE_LINES)
        show_help_page(app, std::min(left, HELP_PAGE_LINES));
}

void help_all(FrontEnd& app) {
    // The action keeps the code as a view, which must outlive the button; the string literals
    // passed below do.
    const auto topic_button = [&app](std::string text, int hot, std::string_view code) {
        return window::MENU{
            std::move(text), static_cast<std::int16_t>(hot), [&app, code] { print_help(app, code); }, {}};
    };
    const std::vector<window::MENU> buttons = {
        topic_button("Title", 1, "TIT"),    topic_button("Read", 0, "REA"),     topic_button("Test", 0, "TES"),
        topic_button("Estimate", 0, "EST"), topic_button("Simulate", 0, "SIM"), topic_button("Execute", 1, "EXE"),
        window::MENU{"Quit", 0, {}, {}},
    };
    while (window::dialog_menu(app.console, 8, 40, buttons, {"Choose heading about which you would like help"}) !=
           'Q') {
    }
}

}  // namespace ortolan::app
