// ortolan: the batch engine. Reads a deck of control cards and writes one
// paginated listing; see README.md for the deck language.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/command_line.h"
#include "engine/core/engine_run.h"
#include "engine/core/output_names.h"
#include "engine/core/process_setup.h"
#include "engine/core/progress_console.h"
#include "engine/core/signal_watch.h"
#include "engine/data/deck_data_files.h"
#include "engine/data/engine.h"
#include "engine/run_deck.h"
#include "engine/run_end.h"
#include "engine/run_outputs.h"
#include "engine/simulation/simulation_settings.h"
#include "engine/study_run.h"
#include "engine/version.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: ortolan [i=DECK | DECK] [l=LISTING] [verbose] [jobs=N] [--json=FILE]\n"
    "               [--report=FILE.html] [--replicates=FILE.csv]\n"
    "               [--progress | --quiet]\n"
    "       ortolan [i=DECK | DECK] --shard=K/N --shard-file=FILE [jobs=N]\n"
    "       ortolan [i=DECK | DECK] (--merge=FILE,FILE... | --merge=@LIST)\n"
    "               [l=LISTING] [--json=FILE] [--report=FILE.html]\n"
    "               [--replicates=FILE.csv] [--progress | --quiet]\n"
    "Reads a deck of control cards and writes the results in one paginated listing.\n"
    "\n"
    "  i=DECK              the deck to read (I= also); default: ortoin. One argument\n"
    "                      holding none of I= i= L= l= O= o= VERB verb names it\n"
    "                      too: \"ortolan my.inp\"\n"
    "  l=LISTING           the listing to write, created or overwritten (L=, o= and\n"
    "                      O= also); default: ortolp\n"
    "  verbose             begin the listing with the introduction and notation\n"
    "                      pages (VERB also)\n"
    "  jobs=N              run simulation replicates on N workers side by side\n"
    "                      (JOBS= and --jobs= also; an argument of its own);\n"
    "                      default: one per processor this process may run on.\n"
    "                      The listing is the same for every N.\n"
    "  --json=FILE         also write the results of the run as one JSON document\n"
    "  --report=FILE.html  also write the results as one self-contained HTML page\n"
    "                      with figures\n"
    "  --replicates=FILE.csv\n"
    "                      also write one row for each replicate of every\n"
    "                      simulation: its estimate, interval and test probabilities\n"
    "  --shard=K/N         a shard run: run share K of N of the replicates of every\n"
    "                      simulation of the deck, 1 <= K <= N <= 100000, and write\n"
    "                      them to the shard file; no listing, nothing else\n"
    "  --shard-file=FILE   the shard file of a shard run\n"
    "  --merge=FILE,...    merge the shard files of all N shares, in any order (or\n"
    "                      those that the file of --merge=@LIST names, one a line):\n"
    "                      the listing and the outputs are those of a run of the\n"
    "                      whole deck on one machine\n"
    "  --progress          report the progress of a simulation on stderr as plain\n"
    "                      lines \"progress TASK DONE TOTAL\", whatever stderr is\n"
    "  --quiet             no progress report (wins over --progress)\n"
    "  --help              show this text (-h also)\n"
    "  --version           show the program version (-V also)\n"
    "\n"
    "Each argument is searched for these texts anywhere in it (\"xl=out\" names the\n"
    "listing \"out\"); a later argument overrides an earlier one. Arguments that begin\n"
    "with \"--\" are taken whole; an option not listed here, or a second deck, is\n"
    "refused before any file is touched. Results, warnings and errors all go to the\n"
    "listing. No output may name the deck, a capture-data file the deck reads, a\n"
    "shard file the merge reads, or another output; every output other than the\n"
    "listing replaces its file whole at the end.\n"
    "The console shows \"Ortolan normal end.\" (exit status 0), or a line saying why\n"
    "the run ended early and \"Ortolan abort.\" (exit status 1, or 128 + the signal's\n"
    "number when SIGTERM, SIGINT or SIGHUP stopped it). A listing that another run\n"
    "is writing is refused. While stderr is a terminal, a simulation that runs for\n"
    "more than two seconds shows its progress there on one line.\n"
    "\n"
    "See ortolan(1) for the engine and ortolan-deck(5) for the card language.\n";

// Cuts blanks, and no other white space, from both ends. Text of blanks alone, or none at all,
// gives an empty string; without that case substr would be called with npos and throw.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A console nobody reads (closed, or a pipe whose reader has quit) changes
// nothing here: the listing is the run's output.
int abortRun(const std::string& reason, int status = 1) {
    // The reason goes out on its own line before the fixed closing line. The status is returned
    // rather than passed to exit, so that main returns normally and its local objects are
    // destroyed.
    std::fprintf(stderr, "ortolan: %s\n", reason.c_str());
    std::fputs("Ortolan abort.\n", stderr);
    return status;
}

// The one end of every run, normal or early, a signal included: the listing
// is closed, every output written from the one results document, and the
// console told how the run ended.
int endOfRun(ortolan::Engine& session, const ortolan::RunResults& results, ortolan::RunOutputs& outputs,
             const ortolan::RunEnd& end, const ortolan::StudyInputs& study) {
    // finishRun has to come first, because the document it returns is what outputs.write takes. It
    // is told through outputs.any() whether there are outputs to write.
    ortolan::FinishedRun finished = ortolan::finishRun(session, results, end, outputs.any());
    if (outputs.any()) {
        // DATSTR is copied into a string here so that blanks at its ends can be cut before the
        // date is handed on.
        const std::string date(session.listing.DATSTR.begin(), session.listing.DATSTR.end());
        const auto failure = outputs.write(session, finished.document, trimmed(date));
        // The first failure is the one reported: a failure from finishRun is kept even when
        // writing the outputs fails as well.
        if (!finished.failure) finished.failure = failure;
    }
    // The streams are finished after a failure too. The second argument tells them whether all has
    // gone well so far, so this call must stay after the steps that can set finished.failure.
    const auto streamed = outputs.finishStreams(session, !finished.failure, ortolan::shardFactsOf(session, study));
    if (!finished.failure) finished.failure = streamed;
    // A run that ended early exits with the status its end carries. One that reached its normal
    // end and failed only while its results were being finished or written exits with 1.
    if (finished.failure) return abortRun(*finished.failure, end.reason ? end.status() : 1);
    std::puts("Ortolan normal end.");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The program name in argv[0] is left out. The views point into argv and copy nothing.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // Help and version requests are looked for ahead of all other work, so they are answered
    // wherever they stand, even beside arguments that readCommandLine would refuse. When both are
    // given, the earlier one wins.
    for (std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            // fputs needs a terminating null, which USAGE.data() has because the view covers a
            // whole string literal.
            std::fputs(USAGE.data(), stdout);
            return 0;
        }
        if (arg == "--version" || arg == "-V") {
            std::printf("ortolan %s\n", ortolan::PROGRAM_VERSION);
            return 0;
        }
    }

    ortolan::prepareProcess();
    // Declared ahead of signals, which is built from its stop member, so that session is destroyed
    // after signals.
    ortolan::Engine session;
    // Before any other thread starts, so that every thread has the signals
    // blocked.
    const ortolan::SignalWatch signals(session.stop);
    // The order of these checks matters: the command line fills in session, which the later steps
    // read. Each step returns a reason when it refuses, and the run then ends with status 1 before
    // any output is opened.
    if (auto refused = ortolan::readCommandLine(args, session)) return abortRun(*refused);
    if (auto refused = ortolan::readMergeList(session)) return abortRun(*refused);
    // Needs INFILE, so it follows the command line. The files it finds are passed to
    // checkOutputNames, which must run before outputs.open so that a clash of names is caught in
    // time.
    const std::vector<std::string> dataFiles = ortolan::captureFilesOfDeck(session.INFILE);
    if (auto refused = ortolan::checkOutputNames(session, dataFiles)) return abortRun(*refused);
    // A shard run and a merge read their deck whole first, and a merge
    // checks its shard files against it: a merge that cannot be made
    // writes nothing.
    const bool shardRun = session.shard.has_value();
    // Lives until the end of main, because simulation keeps a pointer to its shards and endOfRun
    // reads it last. A run that is neither a shard run nor a merge leaves it as constructed.
    ortolan::StudyInputs study;
    if (shardRun || session.merging()) {
        if (auto refused = ortolan::readDeckWhole(session, study)) return abortRun(*refused);
    }
    if (session.merging()) {
        if (auto refused = ortolan::checkShards(session, study)) return abortRun(*refused);
    }
    session.progress = ortolan::consoleProgress(session.progressMode, stderr);
    ortolan::RunOutputs outputs;
    // Comes after all the checks above, so a refused command line, deck or set of shard files
    // returns before this point.
    if (auto failure = outputs.open(session)) return abortRun(*failure);

    ortolan::RunResults results(outputs.any());
    ortolan::RunEnd end;
    // This branch sets no end.reason, so a shard run always goes on to begin its streams.
    if (shardRun) {
        // A shard run writes no listing: its lines go nowhere.
        ortolan::firstPageHeader(session);
        // The deck text is moved out, so study.deckText must not be read after this; the rest of
        // study is still needed.
        session.deck.openText(std::move(study.deckText), session.INFILE);
        ortolan::beginDeck(session);
    } else {
        // A merge hands over the text that readDeckWhole has already read, while an ordinary run
        // passes session alone. Either way a returned reason means that the deck is not run.
        end.reason =
            session.merging() ? ortolan::startRun(session, std::move(study.deckText)) : ortolan::startRun(session);
        // A run refused before its listing was had (another run is writing
        // it) leaves every output as it was.
        if (end.reason && !session.listing.isOpen()) return abortRun(*end.reason);
    }
    // beginStreams is called even when startRun gave a reason, but its own failure is recorded
    // only if there is none yet, so the earlier cause is the one kept.
    if (auto failure = outputs.beginStreams(session); failure && !end.reason) end.reason = failure;
    ortolan::SimulationSettings simulation;
    simulation.share = session.shard;
    simulation.shardFile = outputs.shardWriter();
    // A null pointer marks a run that is not a merge. The address stays valid throughout runDeck
    // because study is a local of main.
    simulation.merge = session.merging() ? &study.shards : nullptr;
    simulation.rows = outputs.replicateRows();
    // The result replaces end as a whole, so the call is skipped when a reason is already set;
    // otherwise that reason would be lost. Control reaches endOfRun in both cases, which closes
    // the listing.
    if (!end.reason) end = ortolan::runDeck(session, results, nullptr, simulation);
    return endOfRun(session, results, outputs, end, study);
}
