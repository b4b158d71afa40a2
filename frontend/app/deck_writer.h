#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/app/front_end.h"

namespace ortolan::app {

inline constexpr int CARD_COLUMNS = 80;
// A logical card of the engine: a line and up to two continuation lines.
inline constexpr int LOGICAL_CARD_COLUMNS = 240;
inline constexpr std::string_view DECK_WRITE_FAILED = "The card could not be written to the deck file";

// The lines of the deck that carry a card. A card of up to 80 columns is
// one line. A longer card is split, outside quoted text and never inside a
// keyword of two words, at a blank or after a comma into lines of at most
// 78 columns that end in " &" (the engine joins them back into one card of
// up to 240 columns). Nothing when the card cannot be split so: more than
// three lines, no place to split, or an "&" of its own on a continued line.
std::optional<std::vector<std::string>> deck_lines(std::string_view card);

// True when the card can be written to the deck.
bool card_fits(std::string_view card);

// Appends text to a task line; refuses (with a message) when the card would
// no longer fit in the deck. True when the text was appended.
bool append_to_line(FrontEnd& app, std::string& line, std::string_view text);

// Shows a deck line on the next row of the output window, scrolling its
// inside up by one line once the last row (23) is reached. Only the 78
// columns inside the frame are shown; the deck keeps the whole line.
void to_screen(FrontEnd& app, std::string_view line);

// Appends the line and a line feed to the deck, at once on disk.
void to_file(FrontEnd& app, std::string_view line);

// Writes a card: each of its deck lines to the output window and the deck.
void write_card(FrontEnd& app, std::string_view card);

// A card growing value by value, shown on one row of the output window:
// the first call takes a new row, later calls replace that row (also once
// the window has scrolled). The newest part is shown when it is too long.
void show_growing(FrontEnd& app, std::string_view card, bool first);

// Writes the card that was growing: it replaces the growing row.
void write_grown_card(FrontEnd& app, std::string_view card);

}  // namespace ortolan::app
