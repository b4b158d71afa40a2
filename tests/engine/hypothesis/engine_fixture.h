#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/engine.h"
#include "tests/engine/hypothesis/capture_histories.h"
#include "tests/support/session_fixture.h"

namespace ortolan::testing {

// An engine whose capture store holds the histories and whose current card
// is the given task card, as the main loop hands it to a task routine.
struct EngineWithData {
    TestSessionOf<Engine> test;
    Engine& engine = test.session;

    EngineWithData(const Histories& histories, std::string_view card, std::string_view label = "") {
        if (!histories.empty()) engine.captures = storeOf(histories);
        engine.captures.DATLBL = makeTitle(label);
        setCard(card);
    }

    void setCard(std::string_view card) {
        engine.CARD.text.fill(' ');
        std::copy_n(card.begin(), std::min<size_t>(card.size(), Card::WIDTH), engine.CARD.text.begin());
    }
};

// The four records of a result page header with an empty title and date
// (the engine's defaults), with the carriage control of a page after the first.
inline std::vector<std::string> pageHeader(int page) {
    const std::string number = std::to_string(page);
    return {"",
            (page == 1 ? " " : "1") + std::string("Mark-recapture population and density estimation program") +
                std::string(15, ' ') + "Page" + std::string(4 - number.size(), ' ') + number,
            std::string(34, ' ') + "Program version of 30 Dec 1991" + std::string(4, ' ') + std::string(3, ' ') +
                std::string(10, ' '),
            " " + std::string(80, ' ')};
}

}  // namespace ortolan::testing
