// Fuzzes the whole engine: arbitrary bytes as a deck, run through the main
// loop and every task routine to the end sequence.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/data/engine.h"
#include "engine/run_deck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ortolan;
    const std::string deck(reinterpret_cast<const char*>(data), size);
    // A simulation runs as many replications as its card asks for, which no
    // time limit per input can allow for; decks that simulate are left out.
    std::string lower = deck;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("simulate") != std::string::npos) return 0;

    Engine s;
    std::FILE* sink = std::fopen("/dev/null", "w");
    s.listing.attach(sink);
    int error = 0;
    s.results.open(error);
    s.deck.openText(deck);
    runDeck(s);
    s.listing.close();
    std::fclose(sink);
    return 0;
}
