// The package's entries into the engine: a deck given as lines is run in
// memory, and the listing and the results document come back as R values;
// a results document written by the program is read into the same values.
// The engine prints nothing and never ends the process; a C++ exception
// becomes an R error through the Rcpp wrapper.

#include <Rcpp.h>

#include <chrono>
#include <csignal>
#include <future>
#include <string>

#include "engine/core/stop_request.h"
#include "engine/run_in_memory.h"
#include "json_to_r.h"

namespace {

// R_CheckUserInterrupt leaves the function by a jump when the user has
// interrupted; under R_ToplevelExec it only says whether that happened.
void checkInterrupt(void*) { R_CheckUserInterrupt(); }
bool interrupted() { return R_ToplevelExec(checkInterrupt, nullptr) == FALSE; }

// Runs the deck on a thread of its own while R's thread watches for an
// interrupt (Ctrl+C, Esc in a console window) and turns it into the
// engine's stop request, as SIGINT stops the program: the run then ends
// early at the engine's next safe point, its listing kept. Nothing of R is
// touched off R's thread.
ortolan::RunInMemory runWatched(ortolan::DeckInMemory& deck) {
    ortolan::StopRequest stop;
    deck.stop = &stop;
    auto run = std::async(std::launch::async, [&deck] { return ortolan::runInMemory(deck); });
    while (run.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        if (!stop.requested() && interrupted()) stop.request(SIGINT);
    }
    return run.get();  // an exception of the run comes through here
}

// The listing's lines, without their line ends, as UTF-8 strings.
Rcpp::CharacterVector listingLines(const std::string& listing) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < listing.size()) {
        size_t end = listing.find('\n', start);
        if (end == std::string::npos) end = listing.size();
        lines.push_back(listing.substr(start, end - start));
        start = end + 1;
    }
    Rcpp::CharacterVector out(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) out[i] = Rf_mkCharCE(lines[i].c_str(), CE_UTF8);
    return out;
}

}  // namespace

// [[Rcpp::export(.run_deck)]]
Rcpp::List runDeck(Rcpp::CharacterVector cards, bool verbose, int workers) {
    ortolan::DeckInMemory deck;
    for (R_xlen_t i = 0; i < cards.size(); ++i) {
        // The bytes a deck file written from R in UTF-8 would hold.
        deck.text += Rf_translateCharUTF8(cards[i]);
        deck.text += '\n';
    }
    deck.verbose = verbose;
    deck.workers = workers;
    const ortolan::RunInMemory run = runWatched(deck);
    // Each value is held (protected) before the next is made.
    const Rcpp::CharacterVector listing = listingLines(run.listing);
    const Rcpp::RObject results = ortolan::r::toR(run.document);
    return Rcpp::List::create(Rcpp::Named("listing") = listing, Rcpp::Named("results") = results);
}

// [[Rcpp::export(.read_results)]]
Rcpp::RObject readResults(std::string text) {
    // The engine's documents nest a few levels; a text nested far deeper
    // is no results document, and would take the conversion to R, which
    // recurses, past the end of the stack.
    constexpr int DEEPEST = 256;
    bool tooDeep = false;
    const auto depthLimit = [&](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
        if (depth >= DEEPEST) tooDeep = true;  // depth counts from 0
        return !tooDeep;
    };
    const auto document = nlohmann::ordered_json::parse(text, depthLimit, false);
    if (tooDeep) {
        Rcpp::stop("the text is not a results document: its values are nested more than " +
                   std::to_string(DEEPEST) + " levels deep");
    }
    if (document.is_discarded()) Rcpp::stop("the text is not a JSON document");
    return ortolan::r::toR(document);
}
