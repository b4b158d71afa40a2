/*
 * Carries a run from its first page to its closing banner. A caller uses startRun, then
 * runMainLoop, then endRun, all working on one Session whose listing, deck and current card they
 * share. The listing is opened before the deck, so that a deck that fails to open can still be
 * reported in it. The loop takes one card at a time and hands control to at most one task routine
 * for it.
 */
#include "engine/core/engine_run.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "engine/core/copy.h"
#include "engine/core/dater.h"
#include "engine/core/errprt.h"
#include "engine/core/file_identity.h"
#include "engine/core/freewk.h"
#include "engine/core/geninf.h"
#include "engine/core/gettsk.h"
#include "engine/core/keywords.h"
#include "engine/core/listing_file.h"
#include "engine/core/session.h"
#include "engine/core/strprt.h"
#include "engine/core/text_search.h"
#include "engine/core/title.h"

namespace ortolan {

namespace {

std::string systemError(const std::string& what, int error) { return what + ": " + std::strerror(error); }

void readTitle(Session& session, int32_t at) {
    session.listing.TTLTXT.fill(' ');
    // The first column after the keyword: if it starts in column 3 and has five letters, reading
    // begins at column 8.
    session.ICOL = at + static_cast<int32_t>(keyword(2).size());
    std::array<float, 1> x{};
    int32_t n = 0, len = 0;
    bool ok = false;
    DECODE(session.CARD, session.listing.TTLTXT, x, n, len, session.ICOL, ok);
}

}  // namespace

void firstPageHeader(Session& session) {
    session.listing.setTitle("Input and Errors Listing");
    DATER(session.listing.DATSTR);
    TITLE(session.listing);
}

void beginDeck(Session& session) {
    session.listing.setTitle("");
    if (session.GENFLG) GENINF(session.listing);
}

namespace {

// Opens the listing and writes the first page header; the reason when the
// listing cannot be had.
std::optional<std::string> openListing(Session& session) {
    // Tested before ListingFile::open, so that a deck also given as the listing is never opened
    // for writing.
    if (sameFile(session.INFILE, session.LSTFILE)) {
        return "the listing file '" + session.LSTFILE + "' is the deck itself; it was left untouched";
    }
    auto opened = ListingFile::open(session.LSTFILE);
    if (opened.busy) {
        return "the listing file '" + session.LSTFILE + "' is being written by another run; it was left untouched";
    }
    if (opened.file == nullptr) {
        return systemError("the listing file '" + session.LSTFILE + "' could not be opened", opened.error);
    }
    session.listing.attach(std::move(opened.file));
    firstPageHeader(session);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> startRun(Session& session, std::string deckText) {
    if (auto refused = openListing(session)) return refused;
    session.deck.openText(std::move(deckText), session.INFILE);
    beginDeck(session);
    return std::nullopt;
}

std::optional<std::string> startRun(Session& session) {
    Listing& listing = session.listing;
    if (auto refused = openListing(session)) return refused;

    int error = 0;
    if (!session.deck.open(session.INFILE, error)) {
        std::string name = session.INFILE;
        // Padding first makes sure the message gets 20 characters: "deck.txt" is followed by 12
        // blanks. A longer path is cut in the listing but stands whole in the returned reason.
        name.resize(64, ' ');
        ERRPRT(listing, 19, ERROR_, std::string_view(name).substr(0, 20), static_cast<float>(error));
        return systemError("the deck '" + session.INFILE + "' could not be opened", error);
    }
    beginDeck(session);
    return std::nullopt;
}

void runMainLoop(Session& session, std::span<const TaskRoutine> tasks) {
    // Gives the 1-based column where the key starts, or 0 when the card does not hold it.
    const auto onCard = [&](std::string_view key) { return MINDEX(session.CARD.view(), 1, Card::WIDTH, key); };
    for (;;) {
        checkStop(session.io);  // between cards and tasks
        GETTSK(session);
        if (session.io.EOF_) return;
        STRPRT(session);
        session.io.DEBUG = false;

        if (onCard(keyword(1)) == 0) {
            if (const int32_t at = onCard(keyword(2)); at != 0) {
                readTitle(session, at);
            } else {
                ERRPRT(session.listing, 2, ERROR_);
                ERRPRT(session.listing, 1, ERROR_);
            }
            session.journal.outsideTask(session.listing);
            continue;
        }
        if (onCard("debug") != 0) session.io.DEBUG = true;
        const TaskRoutine* routine = nullptr;
        // The order of the table decides, not the place on the card, so a name that contains
        // another must stand before it, or the shorter one takes its cards.
        for (const TaskRoutine& task : tasks) {
            if (onCard(task.name) != 0) {
                routine = &task;
                break;
            }
        }
        // An unidentified task is recorded too, with an empty name, and its message 2 falls
        // between beginTask and endTask.
        session.journal.beginTask(session.listing, routine != nullptr ? routine->name : "", session.CARD);
        if (routine != nullptr) {
            routine->run();
        } else {
            ERRPRT(session.listing, 2, ERROR_);
        }
        session.journal.endTask(session.listing);
    }
}

void endRun(Session& session) {
    // COPY comes first so that the gathered results stand above the last page header.
    COPY(session);
    TITLE(session.listing);
    for (int k = 0; k < 3; ++k) session.listing.write("");
    session.listing.write("  S u c c e s s f u l   E x e c u t i o n");
}

}  // namespace ortolan
