#pragma once

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include "frontend/app/front_end.h"

namespace ortolan::app {

// The codes of the help topics, in the order of the topics in the help
// file: the six overall topics first, then one per menu entry.
inline constexpr std::array<std::string_view, HELP_TOPICS> HELP_CODES = {
    "TIT", "REA", "TES", "EST", "SIM", "EXE", "RO",  "RC",  "RS",  "RT",  "RTR", "RTC", "RTN", "RTX",
    "RP",  "RPN", "RPJ", "RPR", "RPD", "RPZ", "RPT", "RPH", "RPM", "RU",  "TM",  "TC",  "TU",  "EP",
    "EPO", "EPE", "EPU", "EA",  "EAP", "EN",  "EJ",  "ER",  "ED",  "EZ",  "ET",  "EH",  "ETH", "EB",
    "EDN", "EDI", "EDC", "EDO", "EDE", "EDU", "EL",  "ELO", "ELD", "ELF", "ELC", "ELP", "ELU", "SS",
    "SPS", "SO",  "SP",  "SR",  "SE",  "SH",  "SB",  "ST",  "SD",  "SU",  "XX",  "XB",  "XS",  "XT",
};

// The most lines a help window holds (rows 11 to 24); a longer topic is
// shown a window at a time.
inline constexpr int HELP_PAGE_LINES = 14;

// Opens the first of the candidate help files that can be opened and
// indexes its topics: a line beginning with "*" opens the next topic (its
// text starts just after the "*"), every other line adds one to the lines
// of the topic opened last; lines before the first "*" line and "*" lines
// beyond the last topic are ignored. Ends the program when no file opens.
void read_help_file(FrontEnd& app, const std::vector<std::filesystem::path>& candidates);

// Shows the topic with that code (without regard to case) in a window from
// row 10 across the screen, and waits for a key; an unknown code shows
// nothing.
void print_help(FrontEnd& app, std::string_view code);

// Lets the user choose among the six overall topics until Quit.
void help_all(FrontEnd& app);

}  // namespace ortolan::app
