// How whole runs of the engine end: stopped by a signal, with another run
// on the same listing, on a source that never ends a line, without a
// scratch folder, with a console nobody reads. Each test runs the built
// engine as a process; waits are for a condition, with a generous limit.

#include <csignal>
#include <initializer_list>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "support/engine_process.h"

namespace ortolan::testing {
namespace {

using namespace std::chrono_literals;

const std::string DATE = "SOURCE_DATE_EPOCH=1041897600";

const std::string CAPTURES =
    "title='Grid A'\n"
    "task read captures occasions=5 x matrix\n"
    "format='(a3,5f2.0)' data='Grid A, June'\n"
    "read input\n"
    "001 1 1 0 1 0\n002 0 1 0 1 0\n003 1 1 0 0 1\n004 1 0 0 0 0\n005 0 1 0 1 1\n"
    "006 1 1 0 1 0\n007 0 0 0 1 1\n008 1 0 0 1 0\n009 0 1 0 0 1\n010 0 0 0 0 1\n"
    "011 0 1 0 0 1\n012 1 1 1 1 0\n013 0 1 1 0 0\n014 1 0 0 0 0\n015 1 0 0 1 0\n";

// Two estimates, then a simulation that runs for minutes.
const std::string LONG_DECK = CAPTURES +
                              "task population estimate null darr\n"
                              "task simulate population=400 occasions=7 replications=2000000 seed=5\n";

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The engine has worked well past the estimates, which take milliseconds:
// it is in the simulation.
bool inSimulation(const EngineProcess& engine) { return engine.cpuSeconds() >= 0.5; }

EngineOptions runOf(const TempFolder& folder, const std::string& deck, const std::string& listing) {
    EngineOptions o;
    o.folder = folder.path();
    o.args = {"i=" + deck, "l=" + listing};
    o.env = {DATE};
    return o;
}

struct StopCase {
    int signal;
    const char* name;
};

TEST(SignalStop, ListingKeepsEchoAndFinishedTasksAndTheRunEndsWithTheSignalsStatus) {
    for (const StopCase c : {StopCase{SIGTERM, "SIGTERM"}, StopCase{SIGINT, "SIGINT"}, StopCase{SIGHUP, "SIGHUP"}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.write("long.inp", LONG_DECK);
        EngineProcess engine(runOf(folder, "long.inp", "long.lst"));
        ASSERT_TRUE(engine.waitUntil([&] { return inSimulation(engine); }, 120s));
        engine.signal(c.signal);
        EXPECT_EQ(engine.wait(60s), 128 + c.signal);
        EXPECT_EQ(engine.err(), std::string("ortolan: the run was stopped by ") + c.name + "\nOrtolan abort.\n");
        EXPECT_EQ(engine.out(), "");

        const std::string listing = readFile(folder.file("long.lst"));
        ASSERT_FALSE(listing.empty());
        EXPECT_EQ(listing.rfind("\n Mark-recapture population and density estimation program", 0), 0u);
        EXPECT_EQ(listing.back(), '\n');
        // Every card echoed (the records after "read input" are not), the
        // finished estimates in order, the simulation's structure page; no
        // end banner.
        EXPECT_EQ(count(listing, " Input---"), 6u);
        EXPECT_NE(listing.find(" Input---task simulate population=400"), std::string::npos);
        const size_t null = listing.find(" Population estimation with constant probability");
        const size_t darroch = listing.find(" Population estimation with time specific changes");
        const size_t simulation = listing.find(" Data simulation procedure.");
        EXPECT_LT(null, darroch);
        EXPECT_LT(darroch, simulation);
        EXPECT_NE(simulation, std::string::npos);
        EXPECT_EQ(count(listing, " Population estimate is"), 2u);
        EXPECT_EQ(listing.find("S u c c e s s f u l"), std::string::npos);
    }
}

TEST(SignalStop, ScratchFileIsMadeInTmpdir) {
    TempFolder folder;
    folder.write("long.inp", LONG_DECK);
    const std::string scratch = folder.file("scratch");
    ASSERT_EQ(mkdir(scratch.c_str(), 0700), 0);
    EngineOptions o = runOf(folder, "long.inp", "long.lst");
    o.env.push_back("TMPDIR=" + scratch);
    EngineProcess engine(o);
    ASSERT_TRUE(engine.waitUntil([&] { return inSimulation(engine); }, 120s));
    bool inTmpdir = false;
    for (const std::string& target : engine.openFiles()) inTmpdir |= target.rfind(scratch + "/", 0) == 0;
    EXPECT_TRUE(inTmpdir);
    engine.signal(SIGTERM);
    EXPECT_EQ(engine.wait(60s), 128 + SIGTERM);
    // Nothing is left behind.
    EXPECT_EQ(rmdir(scratch.c_str()), 0);
}

// Whether a signal waits, not yet taken by the engine (/proc/PID/status).
bool pending(const EngineProcess& engine, int signal) {
    const std::string status = readFile("/proc/" + std::to_string(engine.pid()) + "/status");
    for (const char* field : {"\nSigPnd:", "\nShdPnd:"}) {
        const size_t at = status.find(field);
        if (at == std::string::npos) continue;
        const unsigned long long mask = std::stoull(status.substr(at + 8), nullptr, 16);
        if (mask & (1ULL << (signal - 1))) return true;
    }
    return false;
}

// Whether the engine's main thread waits in one of these system calls
// (/proc/PID/syscall begins with the call's number).
bool waitingIn(const EngineProcess& engine, std::initializer_list<long> calls) {
    const std::string now = readFile("/proc/" + std::to_string(engine.pid()) + "/syscall");
    for (const long call : calls) {
        if (now.rfind(std::to_string(call) + " ", 0) == 0) return true;
    }
    return false;
}

// The engine waits for data (poll() between its looks at the stop request).
bool waitingForInput(const EngineProcess& engine) {
#ifdef SYS_poll
    return waitingIn(engine, {SYS_poll, SYS_ppoll});
#else
    return waitingIn(engine, {SYS_ppoll});
#endif
}

// A deck or a data file that is a FIFO nobody writes to (nobody has opened
// it, or a writer holds it open and writes nothing): the engine waits for
// it, and the first signal ends the run through its early end, the listing
// kept.
TEST(SignalStop, AnEngineWaitingForAFifoStopsAtTheFirstSignal) {
    struct Case {
        const char* what;
        bool deckIsFifo;
        bool writerOpens;
        std::string lastEcho;  // what the listing ends with
    };
    const Case cases[] = {
        {"a deck without a writer", true, false, ""},
        {"a deck whose writer writes nothing", true, true, ""},
        {"a data file without a writer", false, false,
         " Input---task read captures occasions=5 x matrix file='data.fifo'"},
        {"a data file whose writer writes nothing", false, true,
         " Input---task read captures occasions=5 x matrix file='data.fifo'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string fifo = folder.file(c.deckIsFifo ? "deck.fifo" : "data.fifo");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const std::string deck =
            c.deckIsFifo ? fifo
                         : folder.write("deck.inp", "task read captures occasions=5 x matrix file='data.fifo'\n");
        EngineProcess engine(runOf(folder, deck, "fifo.lst"));
        int writer = -1;
        if (c.writerOpens) {
            writer = open(fifo.c_str(), O_WRONLY);  // waits until the engine has opened its end
            ASSERT_GE(writer, 0);
        }
        ASSERT_TRUE(engine.waitUntil([&] { return waitingForInput(engine); }, 60s));
        engine.signal(SIGTERM);
        EXPECT_EQ(engine.wait(60s), 128 + SIGTERM);
        EXPECT_EQ(engine.err(), "ortolan: the run was stopped by SIGTERM\nOrtolan abort.\n");
        const std::string listing = readFile(folder.file("fifo.lst"));
        EXPECT_EQ(listing.rfind("\n Mark-recapture population and density estimation program", 0), 0u);
        if (!c.lastEcho.empty()) {
            EXPECT_NE(listing.find(c.lastEcho), std::string::npos) << listing;
        }
        if (writer >= 0) close(writer);
    }
}

// Where the engine cannot look at its stop request (here: opening a
// listing that is a FIFO nobody reads), the first signal waits for the
// next safe point and a second one ends the engine at once.
TEST(SignalStop, ASecondSignalEndsAnEngineThatCannotReachASafePoint) {
    TempFolder folder;
    folder.write("deck.inp", CAPTURES);
    const std::string fifo = folder.file("listing.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EngineProcess engine(runOf(folder, "deck.inp", fifo));
    ASSERT_TRUE(engine.waitUntil([&] { return waitingIn(engine, {SYS_openat}); }, 60s));
    engine.signal(SIGTERM);
    EXPECT_TRUE(engine.waitUntil([&] { return !pending(engine, SIGTERM); }, 60s));
    EXPECT_TRUE(engine.running());
    engine.signal(SIGTERM);
    EXPECT_EQ(engine.wait(60s), -SIGTERM);
}

TEST(SharedListing, ASecondRunRefusesAtOnceAndLeavesTheFirstRunsListing) {
    TempFolder folder;
    folder.write("long.inp", LONG_DECK);
    folder.write("other.inp", "title='The other run'\ntask population estimate null\n");
    EngineProcess first(runOf(folder, "long.inp", "shared.lst"));
    ASSERT_TRUE(first.waitUntil([&] { return inSimulation(first); }, 120s));

    TempFolder otherConsole;
    EngineOptions o = runOf(folder, "other.inp", "shared.lst");
    o.folder = otherConsole.path();
    o.args = {"i=" + folder.file("other.inp"), "l=" + folder.file("shared.lst")};
    EngineProcess second(o);
    EXPECT_EQ(second.wait(60s), 1);
    EXPECT_EQ(second.err(), "ortolan: the listing file '" + folder.file("shared.lst") +
                                "' is being written by another run; it was left untouched\nOrtolan abort.\n");

    first.signal(SIGTERM);
    EXPECT_EQ(first.wait(60s), 128 + SIGTERM);
    const std::string listing = readFile(folder.file("shared.lst"));
    EXPECT_EQ(count(listing, "Page   1"), 1u);
    EXPECT_EQ(listing.find("The other run"), std::string::npos);
    EXPECT_NE(listing.find(" Input---task simulate"), std::string::npos);
}

// Two short runs started together on one listing: whichever way they
// meet, the listing is one run's listing, whole.
TEST(SharedListing, RunsStartedTogetherNeverInterleave) {
    TempFolder folder;
    // Listings of some hundred kilobytes, written over many buffers.
    std::string deckA = CAPTURES, deckB = CAPTURES + "title='Run B'\n";
    for (int k = 0; k < 40; ++k) {
        deckA += "task population estimate all\n";
        deckB += "task model selection\ntask closure test\n";
    }
    folder.write("a.inp", deckA);
    folder.write("b.inp", deckB);
    std::vector<std::string> whole;
    for (const char* name : {"a", "b"}) {
        EngineProcess alone(runOf(folder, std::string(name) + ".inp", std::string(name) + ".lst"));
        ASSERT_EQ(alone.wait(60s), 0);
        whole.push_back(readFile(folder.file(std::string(name) + ".lst")));
    }
    for (int trial = 0; trial < 5; ++trial) {
        SCOPED_TRACE(trial);
        TempFolder consoleA, consoleB;
        EngineOptions a = runOf(folder, folder.file("a.inp"), folder.file("shared.lst"));
        EngineOptions b = runOf(folder, folder.file("b.inp"), folder.file("shared.lst"));
        a.folder = consoleA.path();
        b.folder = consoleB.path();
        EngineProcess runA(a), runB(b);
        const auto statusA = runA.wait(60s), statusB = runB.wait(60s);
        ASSERT_TRUE(statusA && statusB);
        EXPECT_TRUE(*statusA == 0 || *statusB == 0);
        for (const auto* run : {&runA, &runB}) {
            if (run == &runA ? *statusA != 0 : *statusB != 0) {
                EXPECT_NE(run->err().find("is being written by another run"), std::string::npos);
            }
        }
        const std::string listing = readFile(folder.file("shared.lst"));
        EXPECT_TRUE(listing == whole[0] || listing == whole[1]) << listing;
    }
}

TEST(EndlessSource, ALineWithoutEndEndsTheRunNamingSourceAndLine) {
    struct Case {
        const char* what;
        std::string deck;  // empty: the deck is /dev/zero
        std::string reason;
        std::string lastEcho;
    };
    const std::vector<Case> cases = {
        {"deck", "", "line 1 of the deck '/dev/zero' is longer than 1048576 bytes", ""},
        {"data file", "task read captures occasions=5 x matrix file='/dev/zero'\nformat='(a3,5f2.0)'\n",
         "line 1 of the capture-data file '/dev/zero' is longer than 1048576 bytes", " Input---format='(a3,5f2.0)'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string deck = c.deck.empty() ? "/dev/zero" : folder.write("zero.inp", c.deck);
        EngineProcess engine(runOf(folder, deck, "zero.lst"));
        EXPECT_EQ(engine.wait(60s), 1);
        EXPECT_EQ(engine.err(), "ortolan: " + c.reason + "\nOrtolan abort.\n");
        const std::string listing = readFile(folder.file("zero.lst"));
        EXPECT_EQ(listing.rfind("\n Mark-recapture population and density estimation program", 0), 0u);
        if (!c.lastEcho.empty()) {
            EXPECT_NE(listing.find(c.lastEcho), std::string::npos);
        }
    }
}

bool canMakeFileIn(const std::string& folder) {
    std::string name = folder + "/probe-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) return false;
    close(fd);
    unlink(name.c_str());
    return true;
}

// A folder the engine cannot make a file in, even when the tests run as
// root (who may write in a folder of mode 0555): then /sys.
std::string unwritableFolder(const TempFolder& folder) {
    const std::string readOnly = folder.file("read-only");
    if (mkdir(readOnly.c_str(), 0555) == 0 && !canMakeFileIn(readOnly)) return readOnly;
    if (!canMakeFileIn("/sys")) return "/sys";
    return "";
}

TEST(ScratchFile, AFolderThatCannotHoldItLeavesTheHeaderAndTheEchoSoFar) {
    TempFolder folder;
    const std::string scratch = unwritableFolder(folder);
    if (scratch.empty()) GTEST_SKIP() << "no folder here is read-only";
    folder.write("deck.inp", CAPTURES + "task model selection\ntask closure test\n");
    EngineProcess normal(runOf(folder, "deck.inp", "normal.lst"));
    ASSERT_EQ(normal.wait(60s), 0);
    const std::string whole = readFile(folder.file("normal.lst"));

    EngineOptions o = runOf(folder, "deck.inp", "failed.lst");
    o.env.push_back("TMPDIR=" + scratch);
    EngineProcess failed(o);
    EXPECT_EQ(failed.wait(60s), 1);
    EXPECT_EQ(failed.err().rfind("ortolan: the scratch file of results could not be made in '" + scratch + "': ", 0),
              0u);
    // Everything up to the echo of the first task with results: the
    // listing of the normal run up to that card.
    const std::string echo = " Input---task model selection";
    const size_t end = whole.find('\n', whole.find(echo));
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(readFile(folder.file("failed.lst")), whole.substr(0, end + 1));
}

TEST(Console, NobodyReadingItLeavesTheRunsStatus) {
    struct Case {
        const char* what;
        Console out, err;
        std::string deck;
        int status;
    };
    const std::vector<Case> cases = {
        {"stdout closed", Console::closed, Console::file, "deck.inp", 0},
        {"stdout a broken pipe", Console::brokenPipe, Console::file, "deck.inp", 0},
        {"stderr closed", Console::file, Console::closed, "missing.inp", 1},
        {"stderr a broken pipe", Console::file, Console::brokenPipe, "missing.inp", 1},
        {"both closed", Console::closed, Console::closed, "deck.inp", 0},
    };
    TempFolder reference;
    reference.write("deck.inp", CAPTURES + "task population estimate null\n");
    EngineProcess normal(runOf(reference, "deck.inp", "normal.lst"));
    ASSERT_EQ(normal.wait(60s), 0);
    const std::string whole = readFile(reference.file("normal.lst"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.write("deck.inp", CAPTURES + "task population estimate null\n");
        EngineOptions o = runOf(folder, c.deck, "run.lst");
        o.out = c.out;
        o.err = c.err;
        EngineProcess engine(o);
        EXPECT_EQ(engine.wait(60s), c.status);
        if (c.status == 0) {
            EXPECT_EQ(readFile(folder.file("run.lst")), whole);
        }
    }
}

}  // namespace
}  // namespace ortolan::testing
