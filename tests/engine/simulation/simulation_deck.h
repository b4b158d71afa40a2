#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine_run.h"
#include "engine/data/engine.h"
#include "engine/simulation/simult.h"
#include "tests/support/session_fixture.h"

namespace ortolan::testing {

// An engine running a deck through the main loop, with "simulate" as its
// only task, the replications evaluated by `workers` workers.
struct SimulationDeck {
    TestSessionOf<Engine> test;
    Engine& engine = test.session;
    int32_t workers;

    explicit SimulationDeck(std::string deck, int32_t w = 1) : test(std::move(deck)), workers(w) {}

    // Runs the deck to its end (the end sequence copies the results into
    // the listing) and returns the listing.
    std::vector<std::string> run() {
        runCards();
        endRun(engine);
        return test.listingLines();
    }
    void runCards() {
        const std::vector<TaskRoutine> tasks = {{"simulate", [this] { SIMULT(engine, workers); }}};
        runMainLoop(engine, tasks);
    }
};

inline std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }
// Dashes of the listing, as the listing file shows them (U+2500).
inline std::string dashes(int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += "\u2500";
    return s;
}

// The lines of a followed by those of b.
inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

inline size_t countOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace ortolan::testing
