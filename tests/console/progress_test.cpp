// The engine's progress report seen from outside: a simulation long enough
// to pass the two seconds after which the terminal line appears, run at
// once on a pseudo-terminal and into pipes, with and without the options.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/engine_process.h"

namespace ortolan::testing {
namespace {

// One run of the engine in `dir`: its console (the pseudo-terminal, or
// the stderr pipe), its exit status and its listing.
struct EngineRun {
    EngineRun(std::vector<std::string> arguments, bool terminal) : args(std::move(arguments)), onTerminal(terminal) {}
    std::vector<std::string> args;
    bool onTerminal = false;
    pid_t pid = -1;
    int fd = -1;
    std::string console;
    int status = -1;
    double seconds = 0;  // from the start until its console closed
    std::string listing;
};

[[noreturn]] void execEngine(const std::string& dir, const std::vector<std::string>& args) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("SOURCE_DATE_EPOCH", "1041897600", 1);
    std::vector<char*> argv{const_cast<char*>(ORTOLAN_ENGINE)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(ORTOLAN_ENGINE, argv.data());
    _exit(127);
}

void startRun(const std::string& dir, EngineRun& run) {
    if (run.onTerminal) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        run.pid = forkpty(&run.fd, nullptr, nullptr, &size);
        ASSERT_GE(run.pid, 0);
        if (run.pid == 0) execEngine(dir, run.args);
        return;
    }
    int err[2];
    ASSERT_EQ(pipe(err), 0);
    run.pid = fork();
    ASSERT_GE(run.pid, 0);
    if (run.pid == 0) {
        close(err[0]);
        dup2(err[1], STDERR_FILENO);
        if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), STDOUT_FILENO);
        execEngine(dir, run.args);
    }
    close(err[1]);
    run.fd = err[0];
}

// Runs side by side, reading every console until each ends.
void runAll(const std::string& dir, std::vector<EngineRun>& runs) {
    const auto start = std::chrono::steady_clock::now();
    for (EngineRun& run : runs) startRun(dir, run);
    for (size_t open = runs.size(); open > 0;) {
        std::vector<pollfd> fds;
        for (EngineRun& run : runs) fds.push_back(pollfd{run.fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        for (size_t k = 0; k < runs.size(); ++k) {
            if (runs[k].fd < 0 || fds[k].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = read(runs[k].fd, buffer, sizeof buffer);
            if (n > 0) {
                runs[k].console.append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {  // end of the pipe, or EIO once the terminal's child is gone
                close(runs[k].fd);
                runs[k].fd = -1;
                runs[k].seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                --open;
            }
        }
    }
    for (EngineRun& run : runs) {
        int status = 0;
        waitpid(run.pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
}

void writeDeck(const std::string& path, long replications) {
    std::ofstream(path) << "task simulate population=200 occasions=7 replications=" << replications
                        << " seed=4711\nheterogeneity= 100 0.2 100 0.4\n";
}

// The replications that keep one worker busy for about `seconds` in this
// build on this machine, from the faster of two timed runs of a few (the
// first run of a freshly built program may be slow to load).
long replicationsFor(const TempFolder& dir, double seconds) {
    constexpr long kTimed = 4000;
    writeDeck(dir.file("timed.inp"), kTimed);
    double fastest = 1e9;
    for (int k = 0; k < 2; ++k) {
        std::vector<EngineRun> timed{EngineRun({"i=timed.inp", "l=timed.lst", "jobs=1", "--quiet"}, false)};
        runAll(dir.path(), timed);
        EXPECT_EQ(timed[0].status, 0) << timed[0].console;
        fastest = std::min(fastest, timed[0].seconds);
    }
    const double wanted = kTimed * seconds / std::max(fastest, 1e-3);
    return std::clamp(static_cast<long>(wanted), kTimed, 20'000'000L);
}

TEST(Progress, TheTerminalSeesOneLineAPipeSeesPlainLinesAndTheListingNeverChanges) {
    TempFolder dir;
    // Five seconds, well past the two-second delay. The delay counts from
    // the start of the simulation, not of the process: on a busy machine
    // the simulation may still have run for less, whatever the run took.
    // Then the terminal shows no line, and the runs are made again with
    // twice the replications.
    long replications = replicationsFor(dir, 5.0);
    std::vector<EngineRun> runs;
    for (int attempt = 0; attempt < 3; ++attempt, replications *= 2) {
        writeDeck(dir.file("sim.inp"), replications);
        runs = {
            EngineRun({"i=sim.inp", "l=terminal.lst", "jobs=1"}, true),
            EngineRun({"i=sim.inp", "l=lines.lst", "jobs=1", "--progress"}, false),
            EngineRun({"i=sim.inp", "l=quiet.lst", "jobs=1", "--progress", "--quiet"}, true),
            EngineRun({"i=sim.inp", "l=pipe.lst", "jobs=1"}, false),
        };
        runAll(dir.path(), runs);
        if (runs[0].console.find("\rsimulate: ") != std::string::npos) break;
    }
    const std::string total = std::to_string(replications);
    for (EngineRun& run : runs) {
        EXPECT_EQ(run.status, 0) << run.args[1] << ": " << run.console;
        run.listing = readFile(dir.file(run.args[1].substr(2)));
    }
    const EngineRun& terminal = runs[0];
    const EngineRun& lines = runs[1];
    const EngineRun& quiet = runs[2];
    const EngineRun& pipe = runs[3];

    // On the terminal: the line redrawn in place, wiped before the end.
    const std::string wipe = "\r\x1b[K";
    const std::regex drawn("\rsimulate: [0-9]+ of " + total +
                           " done, [0-9]+:[0-9]{2} elapsed(, about [0-9:]+ left)?\x1b\\[K");
    EXPECT_TRUE(std::regex_search(terminal.console, drawn)) << terminal.console.substr(0, 400);
    EXPECT_NE(terminal.console.find("\rsimulate: " + total + " of " + total + " done"), std::string::npos);
    const size_t wiped = terminal.console.rfind(wipe);
    ASSERT_NE(wiped, std::string::npos);
    EXPECT_EQ(terminal.console.substr(wiped + wipe.size()), "Ortolan normal end.\r\n");
    EXPECT_EQ(terminal.console.find("progress simulate"), std::string::npos);

    // Into a pipe with --progress: plain lines from 0 to the total, in order.
    std::istringstream in(lines.console);
    const std::regex plain("progress simulate ([0-9]+) " + total);
    std::vector<long> done;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, plain)) << line;
        done.push_back(std::stol(m[1]));
    }
    ASSERT_GE(done.size(), 2u);
    EXPECT_LE(done.size(), 102u);
    EXPECT_EQ(done.front(), 0);
    EXPECT_EQ(done.back(), replications);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));

    // --quiet wins over --progress, even on a terminal; a pipe without
    // --progress hears nothing.
    EXPECT_EQ(quiet.console, "Ortolan normal end.\r\n");
    EXPECT_EQ(pipe.console, "");

    EXPECT_NE(terminal.listing.find("S u c c e s s f u l   E x e c u t i o n"), std::string::npos);
    EXPECT_EQ(lines.listing, terminal.listing);
    EXPECT_EQ(quiet.listing, terminal.listing);
    EXPECT_EQ(pipe.listing, terminal.listing);
}

}  // namespace
}  // namespace ortolan::testing
