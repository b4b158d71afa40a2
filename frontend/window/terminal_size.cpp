/*
 * Decides whether a terminal can hold the whole screen and words the notice for one that cannot,
 * fitted to the size passed in.
 */
#include "frontend/window/terminal_size.h"

#include <sstream>
#include <string>

#include "frontend/window/screen.h"

namespace ortolan::window {

bool too_small(int columns, int rows) { return columns < SCREEN_COLS || rows < SCREEN_ROWS; }

std::vector<std::string> too_small_message(int columns, int rows) {
    const std::string text = std::string(NEEDED_SIZE) + "; this one is " + std::to_string(columns) + " x " +
                             std::to_string(rows) + ". Enlarge it to go on, or press Ctrl+C to leave.";
    std::vector<std::string> lines;
    // With zero columns the cutting loop below would remove nothing and never end.
    if (columns <= 0 || rows <= 0) return lines;
    std::istringstream words(text);
    std::string line;
    for (std::string word; words >> word;) {
        if (!line.empty() && line.size() + 1 + word.size() > static_cast<std::size_t>(columns)) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        // A word wider than the terminal is cut: at 4 columns "terminal" gives the line "term",
        // and "inal" stays open for the next word.
        while (line.size() > static_cast<std::size_t>(columns)) {
            lines.push_back(line.substr(0, static_cast<std::size_t>(columns)));
            line.erase(0, static_cast<std::size_t>(columns));
        }
    }
    if (!line.empty()) lines.push_back(line);
    // Lines are dropped from the end, so the size needed outlasts the Ctrl+C hint.
    if (lines.size() > static_cast<std::size_t>(rows)) lines.resize(static_cast<std::size_t>(rows));
    return lines;
}

}  // namespace ortolan::window
