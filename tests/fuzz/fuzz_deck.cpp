// Fuzzes the whole engine: arbitrary bytes as a deck, run through the main
// loop and every task routine to the end sequence.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/data/engine.h"
#include "engine/run_deck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ortolan;
    Engine s;
    std::FILE* sink = std::fopen("/dev/null", "w");
    s.listing.attach(sink);
    int error = 0;
    s.results.open(error);
    s.deck.openText(std::string(reinterpret_cast<const char*>(data), size));
    runDeck(s);
    s.listing.close();
    std::fclose(sink);
    return 0;
}
