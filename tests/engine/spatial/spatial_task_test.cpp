// The spatial density task in the engine's main loop: what ends the task,
// what ends the run, and the stop request.

#include "engine/spatial/spatial_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/early_end.h"
#include "engine/core/engine_run.h"
#include "engine/data/engine.h"
#include "tests/support/card_of.h"
#include "tests/support/session_fixture.h"

namespace ortolan {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string DATA = ORTOLAN_SPATIAL_DATA;

// The current folder, for the test, is one of its own holding the
// captdata trap and capture files (decks name their files from where the
// engine runs); it is removed afterwards.
struct Folder {
    fs::path before = fs::current_path();
    fs::path path = fs::temp_directory_path() /
                    (std::string("ortolan-spatial-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() {
        fs::create_directories(path);
        fs::copy_file(DATA + "/traps.csv", path / "traps.csv", fs::copy_options::overwrite_existing);
        fs::copy_file(DATA + "/captures.csv", path / "captures.csv", fs::copy_options::overwrite_existing);
        fs::current_path(path);
    }
    ~Folder() {
        fs::current_path(before);
        fs::remove_all(path);
    }
    void file(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
};

struct SpatialDeck {
    testing::TestSessionOf<Engine> test;
    Engine& engine = test.session;
    std::vector<bool> results;  // whether each task gave a result

    explicit SpatialDeck(std::string deck) : test(std::move(deck)) {}
    void run() {
        const std::vector<TaskRoutine> tasks = {
            {"spatial density", [this] { results.push_back(spatialDensityTask(engine).has_value()); }}};
        runMainLoop(engine, tasks);
    }
    std::string listing() {
        std::string all;
        for (const std::string& line : test.listingLines()) all += line + "\n";
        return all;
    }
};

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The lines of an error block: from the first one that begins with the
// error's prefix.
Lines errorLines(const Lines& listing) {
    Lines out;
    for (const std::string& line : listing) {
        if (line.rfind(" ***  ERROR  ***", 0) == 0 || (!out.empty() && line.rfind("                 ", 0) == 0)) {
            out.push_back(line);
        }
    }
    return out;
}

TEST(SpatialTask, ACardThatCannotBeUsedEndsOnlyItsTask) {
    const Folder folder;
    SpatialDeck deck(
        "task spatial density traps='traps.csv' captures='captures.csv' detector=single\n"
        "task spatial density buffer=10 nx=1 traps='traps.csv' captures='captures.csv'\n"
        "task spatial density nx=16 traps='traps.csv' captures='captures.csv'\n");
    deck.run();
    EXPECT_EQ(deck.results, (std::vector<bool>{false, false, true}));
    const std::string listing = deck.listing();
    EXPECT_TRUE(holds(listing,
                      " ***  ERROR  *** Parameters on above card incorrectly specified.\n"
                      "                 detector= must be multi or proximity.\n"
                      "                  Scanning for a new task card.\n"))
        << listing;
    EXPECT_TRUE(holds(listing, "                 The mask holds no points: a larger buffer= or nx= is wanted.\n"));
    for (const std::string& line : errorLines(deck.test.listingLines())) EXPECT_LE(line.size(), 80u) << line;
    // The third card's fit is on the result stream.
    const Lines results = deck.test.resultLines();
    EXPECT_EQ(std::count(results.begin(), results.end(),
                         " Spatially explicit capture-recapture density (Borchers and Efford 2008)."),
              1);
}

// As the other capture-data readers do, a file that cannot be read or a
// record that cannot be used ends the run, the reason in the listing.
TEST(SpatialTask, ARecordThatCannotBeUsedEndsTheRun) {
    const Folder folder;
    folder.file("bad traps.csv", "trap,x,y\nA,0,0\nB,30,north\n");
    SpatialDeck deck(
        "task spatial density traps='bad traps.csv' captures='captures.csv'\n"
        "task spatial density traps='traps.csv' captures='captures.csv'\n");
    try {
        deck.run();
        ADD_FAILURE() << "the run went on";
    } catch (const EarlyEnd& end) {
        EXPECT_EQ(std::string(end.what()),
                  "record 3 of bad traps.csv, column 3 (y): the coordinate 'north' is not a number.");
    }
    EXPECT_TRUE(deck.results.empty());
    const Lines block = errorLines(deck.test.listingLines());
    EXPECT_EQ(block, (Lines{" ***  ERROR  *** Record 3 of bad traps.csv, column 3 (y): the coordinate 'north'",
                            "                 is not a number.", "                 Analysis stopped."}));
}

TEST(SpatialTask, AFileThatCannotBeOpenedEndsTheRun) {
    const Folder folder;
    SpatialDeck deck("task spatial density traps='traps.csv' captures='captures.csv' mask='none.csv'\n");
    try {
        deck.run();
        ADD_FAILURE() << "the run went on";
    } catch (const EarlyEnd& end) {
        EXPECT_EQ(std::string(end.what()), "the mask file 'none.csv' could not be opened: No such file or directory");
    }
    EXPECT_EQ(errorLines(deck.test.listingLines()),
              (Lines{" ***  ERROR  *** The mask file 'none.csv' could not be opened.",
                     "                 operating system error number     2.", "                 Analysis stopped."}));
}

TEST(SpatialTask, AStopRequestEndsTheFit) {
    const Folder folder;
    testing::TestSessionOf<Engine> test;
    Engine& e = test.session;
    e.CARD = testing::cardOf("task spatial density nx=16 traps='traps.csv' captures='captures.csv'");
    e.stop.request(SIGINT);
    EXPECT_THROW(spatialDensityTask(e), Stopped);
}

}  // namespace
}  // namespace ortolan
