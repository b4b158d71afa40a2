// Fuzzes the results document: arbitrary bytes as a deck, run through the
// engine, the document of the run built, written as text and read back,
// which must give the same document. Simulations run too, with two
// replications each, so that every input runs in a bounded time.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/data/engine.h"
#include "engine/results/results_document.h"
#include "engine/run_deck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ortolan;
    const std::string input(reinterpret_cast<const char*>(data), size);
    // A simulation runs as many replications as its card asks for: every
    // "replications=" asks for 2 (a card without one asks for the default 50).
    constexpr std::string_view KEY = "replications=";
    std::string deck;
    for (size_t k = 0; k < input.size(); ++k) {
        std::string word = input.substr(k, KEY.size());
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (word == KEY) {
            deck += "replications=2,";
            k += KEY.size() - 1;
        } else {
            deck += input[k];
        }
    }

    Engine s;
    std::FILE* sink = std::fopen("/dev/null", "w");
    s.listing.attach(sink);
    int error = 0;
    s.results.open(error);
    s.deck.openText(deck);
    RunResults results;
    const auto failure = runDeck(s, results).reason;
    s.listing.close();
    std::fclose(sink);
    s.journal.finish(s.listing);

    const RunInfo run{"fuzz", "deck", "listing", !failure, failure};
    const nlohmann::ordered_json document = resultsDocument(s.journal, results, run);
    const std::string text = document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text);
    // Texts that were not UTF-8 were replaced in the text; everything else
    // reads back as written.
    if (parsed.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) !=
        document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) {
        std::abort();
    }
    return 0;
}
