// Fuzzes the simulation's structure cards and the data they generate:
// arbitrary bytes as the cards after a simulation task card of a fixed,
// small size (so that every input runs in a bounded time).

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/data/engine.h"
#include "engine/run_deck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ortolan;
    std::string cards(reinterpret_cast<const char*>(data), size);
    // The cards may not start a task of their own: that one could ask for
    // any number of replications. Every "task", in any case, loses its "a".
    for (size_t k = 0; k + 4 <= cards.size(); ++k) {
        std::string word = cards.substr(k, 4);
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (word == "task") cards[k + 1] = 'x';
    }
    Engine s;
    std::FILE* sink = std::fopen("/dev/null", "w");
    s.listing.attach(sink);
    int error = 0;
    s.results.open(error);
    s.deck.openText("task simulate population=30 occasions=4 replications=3 seed=77 print\n" + cards);
    runDeck(s);
    s.listing.close();
    std::fclose(sink);
    return 0;
}
