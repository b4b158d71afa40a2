// ortolan: the batch engine. Reads a deck of control cards and writes one
// paginated listing; see README.md for the deck language.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/command_line.h"
#include "engine/core/engine_run.h"
#include "engine/data/engine.h"
#include "engine/run_deck.h"
#include "engine/version.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: ortolan [i=DECK] [l=LISTING] [verbose] [jobs=N]\n"
    "Reads a deck of control cards and writes the results in one paginated listing.\n"
    "\n"
    "  i=DECK     the deck to read (I= also); default: ortoin\n"
    "  l=LISTING  the listing to write, created or overwritten (L=, o= and O= also);\n"
    "             default: ortolp\n"
    "  verbose    begin the listing with the introduction and notation pages (VERB also)\n"
    "  jobs=N     run simulation replicates on N workers side by side (JOBS= and --jobs=\n"
    "             also; an argument of its own); default: one per processor this process\n"
    "             may run on. The listing is the same for every N.\n"
    "  --help     show this text\n"
    "  --version  show the program version\n"
    "\n"
    "Each argument is searched for these texts anywhere in it (\"xl=out\" names the\n"
    "listing \"out\"); a later argument overrides an earlier one. Results, warnings and\n"
    "errors all go to the listing. The console shows \"Ortolan normal end.\" (exit\n"
    "status 0), or a line saying why the run ended early and \"Ortolan abort.\" (exit\n"
    "status 1).\n";

int abortRun(const std::string& reason) {
    std::fprintf(stderr, "ortolan: %s\n", reason.c_str());
    std::fputs("Ortolan abort.\n", stderr);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    for (std::string_view arg : args) {
        if (arg == "--help") {
            std::fputs(USAGE.data(), stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("ortolan %s\n", ortolan::PROGRAM_VERSION);
            return 0;
        }
    }

    ortolan::Engine session;
    if (auto refused = ortolan::readCommandLine(args, session)) return abortRun(*refused);
    if (auto failure = ortolan::startRun(session)) {
        session.listing.close();
        return abortRun(*failure);
    }
    if (auto failure = ortolan::runDeck(session)) {
        session.listing.close();
        return abortRun(*failure);
    }
    if (!session.listing.close()) {
        return abortRun("the listing file '" + session.LSTFILE + "' could not be written completely");
    }
    std::puts("Ortolan normal end.");
    return 0;
}
