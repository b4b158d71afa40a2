// The run in memory against the program: for every whole deck, the listing
// is the same bytes and the results document the same document as the
// ortolan program writes for that deck.

#include "engine/run_in_memory.h"

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/stop_request.h"

extern char** environ;

namespace ortolan {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A deck of the whole-deck tests: its folder (the decks are run there, as
// they name their data files relative to it) and its name.
struct DeckCase {
    std::string folder;
    std::string name;
};

void PrintTo(const DeckCase& deck, std::ostream* out) { *out << deck.folder << "/" << deck.name << ".inp"; }

std::vector<DeckCase> deckCases() {
    std::vector<DeckCase> cases;
    for (const std::string folder : {ORTOLAN_DECKS, ORTOLAN_DOCUMENT_DECKS}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const fs::path path = entry.path();
            if (path.extension() != ".inp") continue;
            // The decks of the deck tests that have an expected listing, and
            // every deck of the document checks.
            if (folder == ORTOLAN_DECKS && !fs::exists(fs::path(path).replace_extension(".lst"))) continue;
            cases.push_back({folder, path.stem().string()});
        }
    }
    std::sort(cases.begin(), cases.end(), [](const DeckCase& a, const DeckCase& b) { return a.name < b.name; });
    return cases;
}

// Runs the program on the deck in its folder and returns its exit status.
int runProgram(const std::string& folder, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string program = ORTOLAN_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RunInMemoryDeck : public ::testing::TestWithParam<DeckCase> {};

TEST_P(RunInMemoryDeck, GivesTheProgramsListingAndDocument) {
    const DeckCase& deck = GetParam();
    const fs::path work = fs::temp_directory_path() / ("ortolan-in-memory-" + std::to_string(getpid()));
    fs::create_directories(work);
    const std::string listingPath = (work / (deck.name + ".lst")).string();
    const std::string documentPath = (work / (deck.name + ".json")).string();
    const bool verbose = fs::exists(fs::path(deck.folder) / (deck.name + ".args"));

    std::vector<std::string> args = {"i=" + deck.name + ".inp", "l=" + listingPath, "--json=" + documentPath};
    if (verbose) args.push_back("verbose");
    const int status = runProgram(deck.folder, args);
    ASSERT_GE(status, 0) << "the program could not be run";

    // The run in memory reads the files the deck names from the deck's folder.
    const fs::path here = fs::current_path();
    fs::current_path(deck.folder);
    DeckInMemory input;
    input.text = readFile(deck.name + ".inp");
    input.deckName = deck.name + ".inp";
    input.listingName = listingPath;
    input.verbose = verbose;
    const RunInMemory run = runInMemory(input);
    fs::current_path(here);

    EXPECT_EQ(run.listing, readFile(listingPath));
    const auto document = nlohmann::ordered_json::parse(readFile(documentPath));
    EXPECT_EQ(run.document, document) << "in memory:\n" << run.document.dump(1) << "\nprogram:\n" << document.dump(1);
    EXPECT_EQ(run.failure.has_value(), status != 0);
    fs::remove_all(work);
}

// A caller's stop request (an interrupt in R) ends the run at the next card,
// as a signal ends the program's: the listing keeps what was done, the
// document says why.
TEST(RunInMemory, EndsEarlyAtTheCallersStopRequest) {
    StopRequest stop;
    stop.request(SIGINT);
    DeckInMemory deck;
    deck.text = "task closure test\n";
    deck.stop = &stop;
    const RunInMemory run = runInMemory(deck);
    ASSERT_TRUE(run.failure.has_value());
    EXPECT_EQ(*run.failure, "the run was stopped by SIGINT");
    EXPECT_EQ(run.document["completed"], false);
    EXPECT_EQ(run.document["reason"], *run.failure);
    EXPECT_NE(run.listing.find("Input and Errors Listing"), std::string::npos);
    EXPECT_EQ(run.listing.find("Input---"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(WholeDecks, RunInMemoryDeck, ::testing::ValuesIn(deckCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ortolan
