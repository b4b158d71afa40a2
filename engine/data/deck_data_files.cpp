/*
 * Reads a deck ahead of the run to list the capture-data files its tasks will use. The scan opens
 * the deck in a Session of its own and steps through it with GETTSK. Each card that holds both
 * keyword 1 and keyword 3 goes to dataFileOfCard, whose verdict decides between a quoted name, the
 * default file and no file at all.
 */
#include "engine/data/deck_data_files.h"

#include <algorithm>
#include <array>

#include <sys/stat.h>

#include "engine/core/early_end.h"
#include "engine/core/freewk.h"
#include "engine/core/gettsk.h"
#include "engine/core/keywords.h"
#include "engine/core/session.h"
#include "engine/core/text_search.h"

namespace ortolan {

namespace {

constexpr float DECK_UNIT = 5.0f;

bool onCard(const Card& card, std::string_view key) { return MINDEX(card.view(), 1, Card::WIDTH, key) != 0; }

bool isTaskOrTitleCard(const Card& card) { return onCard(card, keyword(1)) || onCard(card, keyword(2)); }

}  // namespace

CardDataFile dataFileOfCard(const Card& card) {
    const int32_t at = MINDEX(card.view(), 1, Card::WIDTH, keyword(30));
    if (at == 0) return {};
    std::array<char, 80> name;
    name.fill(' ');
    std::array<float, 1> x{};
    int32_t n = 0, len = 0;
    bool ok = false;
    int32_t icol = at + static_cast<int32_t>(keyword(30).size());
    DECODE(card, name, x, n, len, icol, ok);
    // The number must be exactly 5. With "file=6", n is 1, so the name case below fails too and
    // the card ends as Unusable.
    if (ok && n == 1 && x[0] == DECK_UNIT) return {CardDataFile::Kind::DeckUnit, {}};
    if (ok && n == 0 && len >= 1) {
        return {CardDataFile::Kind::Named, std::string(name.begin(), name.begin() + std::min<int32_t>(len, 80))};
    }
    return {CardDataFile::Kind::Unusable, {}};
}

std::vector<std::string> captureFilesOfDeck(const std::string& deckPath) {
    struct stat st {};
    if (stat(deckPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    Session ahead;  // a session of its own: no listing, nothing shared with the run
    int error = 0;
    if (!ahead.deck.open(deckPath, error)) return {};
    std::vector<std::string> files;
    const auto add = [&](std::string name) {
        // Keeps the order of first mention and drops repeats, so two tasks that name the same file
        // give one entry.
        if (std::find(files.begin(), files.end(), name) == files.end()) files.push_back(std::move(name));
    };
    try {
        GETTSK(ahead);
        while (!ahead.io.EOF_) {
            const Card& card = ahead.CARD;
            if (!onCard(card, keyword(1)) || !onCard(card, keyword(3))) {
                GETTSK(ahead);
                continue;
            }
            const CardDataFile file = dataFileOfCard(card);
            if (file.kind == CardDataFile::Kind::Named) add(file.name);
            const bool mayReadDefault =
                file.kind == CardDataFile::Kind::None || file.kind == CardDataFile::Kind::Unusable;
            // The cards up to the next task or title card: a "read input"
            // among them means the records are in the deck.
            bool inDeck = false;
            // Stops on the next task or title card without stepping past it, because the outer
            // loop must examine that card itself; one more GETTSK would lose a task that directly
            // follows another.
            for (GETTSK(ahead); !ahead.io.EOF_ && !isTaskOrTitleCard(ahead.CARD); GETTSK(ahead)) {
                if (onCard(ahead.CARD, "read input")) inDeck = true;
            }
            if (mayReadDefault && !inDeck) add(std::string(DEFAULT_CAPTURE_FILE));
        }
    } catch (const EarlyEnd&) {
        // A deck that cannot be read to its end: the run reports it.
    }
    // After an EarlyEnd this still returns the names gathered up to that point.
    return files;
}

}  // namespace ortolan
