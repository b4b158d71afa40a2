// The package's entries for decks and documents: a deck given as lines is
// run in memory, and the listing, the results document and the objects of
// its tasks come back as R values; a results document written by the
// program is read into the same objects. The engine prints nothing and
// never ends the process; a C++ exception becomes an R error through the
// Rcpp wrapper.

#include <Rcpp.h>

#include <string>

#include "engine/core/command_line.h"
#include "engine/core/session.h"
#include "engine/run_in_memory.h"
#include "json_to_r.h"
#include "listing_lines.h"
#include "run_watched.h"
#include "task_objects.h"

// [[Rcpp::export(.run_deck)]]
Rcpp::List runDeck(Rcpp::CharacterVector cards, bool verbose, int workers, Rcpp::CharacterVector options,
                   Rcpp::CharacterVector merge) {
    ortolan::DeckInMemory deck;
    // The study's options (--shard=K/N, --shard-file=, --replicates=) are
    // read and checked by the engine's command line, with the shard files
    // of a merge, as the program reads them.
    ortolan::Session study;
    for (R_xlen_t i = 0; i < merge.size(); ++i) study.mergeFiles.emplace_back(Rcpp::as<std::string>(merge[i]));
    std::vector<std::string> held;
    for (R_xlen_t i = 0; i < options.size(); ++i) held.emplace_back(Rcpp::as<std::string>(options[i]));
    const std::vector<std::string_view> args(held.begin(), held.end());
    if (const auto refused = ortolan::readCommandLine(args, study)) Rcpp::stop(*refused);
    deck.shard = study.shard;
    deck.shardFile = study.outputFile(ortolan::Output::ShardFile);
    deck.mergeFiles = study.mergeFiles;
    deck.replicatesFile = study.outputFile(ortolan::Output::Replicates);
    for (R_xlen_t i = 0; i < cards.size(); ++i) {
        // The bytes a deck file written from R in UTF-8 would hold.
        deck.text += Rf_translateCharUTF8(cards[i]);
        deck.text += '\n';
    }
    deck.verbose = verbose;
    deck.workers = workers;
    const ortolan::RunInMemory run = ortolan::r::runWatched([&](const ortolan::StopRequest* stop) {
        deck.stop = stop;
        return ortolan::runInMemory(deck);
    });
    // Each value is held (protected) before the next is made.
    const Rcpp::CharacterVector listing = ortolan::r::listingLines(run.listing);
    const Rcpp::RObject results = ortolan::r::toR(run.document);
    const Rcpp::RObject tasks = ortolan::r::resultsObject(run.document);
    Rcpp::CharacterVector failure(1, NA_STRING);
    if (run.failure) failure[0] = Rf_mkCharCE(run.failure->c_str(), CE_UTF8);
    return Rcpp::List::create(Rcpp::Named("listing") = listing, Rcpp::Named("results") = results,
                              Rcpp::Named("tasks") = tasks, Rcpp::Named("failure") = failure);
}

namespace {

nlohmann::ordered_json parsedDocument(const std::string& text) {
    // The engine's documents nest a few levels; a text nested far deeper
    // is no results document, and would take the conversion to R, which
    // recurses, past the end of the stack.
    constexpr int DEEPEST = 256;
    bool tooDeep = false;
    const auto depthLimit = [&](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
        if (depth >= DEEPEST) tooDeep = true;  // depth counts from 0
        return !tooDeep;
    };
    auto document = nlohmann::ordered_json::parse(text, depthLimit, false);
    if (tooDeep) {
        Rcpp::stop("the text is not a results document: its values are nested more than " + std::to_string(DEEPEST) +
                   " levels deep");
    }
    if (document.is_discarded()) Rcpp::stop("the text is not a JSON document");
    if (!document.is_object() || !document.contains("tasks") || !document["tasks"].is_array()) {
        Rcpp::stop("the text is not a results document: it has no list of tasks");
    }
    return document;
}

}  // namespace

// The document's tasks as the objects of the package's functions.
// [[Rcpp::export(.read_results)]]
Rcpp::RObject readResults(std::string text) { return ortolan::r::resultsObject(parsedDocument(text)); }

// The document as nested lists.
// [[Rcpp::export(.read_document)]]
Rcpp::RObject readDocument(std::string text) { return ortolan::r::toR(parsedDocument(text)); }
