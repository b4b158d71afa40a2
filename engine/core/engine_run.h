#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ortolan {

struct Session;

// One entry of the dispatch table: a task name and the routine that carries
// out the task. The main loop calls the routine of the first name, in table
// order, that occurs anywhere on a task card.
struct TaskRoutine {
    std::string_view name;
    std::function<void()> run;
};

// Start-up: sets the title of the first page and the date, opens the
// listing (refused when it is the deck itself or another run is writing
// it), writes the first page header and opens the deck; with GENFLG the
// general information pages follow. The scratch file is made when the first
// result is written. Returns the reason when the run cannot start; when the
// deck cannot be opened, message 19 is in the listing.
std::optional<std::string> startRun(Session& session);
// The same with the deck's bytes read beforehand (a merge, which checks
// its deck before the run): the deck is read from `deckText`, under its
// name.
std::optional<std::string> startRun(Session& session, std::string deckText);

// The two halves of start-up around the opening of the deck, for a caller
// that gives the session its listing and its deck itself (a run in memory):
// the first page header, with the title of the first page and the date;
// then the blank title of later pages and, with GENFLG, the general
// information pages.
void firstPageHeader(Session& session);
void beginDeck(Session& session);

// Reads the deck card by card until its end: echoes each card, sets the
// title from a title card, reports a card that is neither a task card nor a
// title card, and calls the routine of each task card. Each task card is
// recorded in the session's journal with the messages written while it ran.
void runMainLoop(Session& session, std::span<const TaskRoutine> tasks);

// End of the deck: the results still gathered are copied, a last page
// header and the success banner are written.
void endRun(Session& session);

}  // namespace ortolan
