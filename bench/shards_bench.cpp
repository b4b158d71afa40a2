// A simulation study run as one process and as 8 shard processes at once
// (--shard=K/8, one worker each) followed by their merge, taking turns,
// each case round after round, by wall-clock time. The goal: the shards
// and the merge together take about 1/8 of the one process's time. The
// merged listing and replicates table are compared with the one
// process's, byte for byte.
//
// The cases, 400 animals on 7 occasions each (the cases of
// simulation_bench, with more replications so that the start of a
// process counts for little):
//  - M(o): the null estimator on a constant capture probability of 0.3;
//  - Appropriate, M(tb) data: the closure test, model selection and the
//    estimator of the model selected, on occasion effects and a
//    behavioural response;
//  - Appropriate, beta structure: the same on probabilities drawn from beta
//    distributions, whose data sets can only be generated one after
//    another, so that share K first generates (without evaluating) the
//    data sets of the shares before it.
// In the same turns, 8 whole runs of an eighth of the replications each, at
// once, show what the machine gives 8 processes at that moment: on a
// shared machine whose processors may share their cores with other work,
// 8 times the ratio of their time to one run's is the most 8 shards could
// reach. The load average of the machine (/proc/loadavg) is printed before
// and after each case, and the peak resident memory of the processes: the
// one process and the merge write the replicates table as well, which is
// streamed, so that memory does not grow with the replicates.
//
// Usage: shards_bench [SHARDS [ROUNDS]]   (default 8 and 3)

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/side_by_side.h"

extern char** environ;

namespace {

using namespace ortolan;

struct Case {
    const char* name;
    int replications;
    std::string structure;
};

const Case CASES[] = {
    {"M(o)", 100000, " null\nheterogeneity= 400 0.3\n"},
    {"Appropriate, M(tb) data", 40000, "\nbehavior= 400 0.6\ntime= 0.3 0.4 0.5 0.4 0.3 0.4 0.5\n"},
    {"Appropriate, beta structure", 10000,
     "\nheterogeneity= 400 beta(2,3,0.05,0.5)\nbehavior= 400 beta(4,1,0.6,1.0)\ntime= 0.5 0.6 0.7 0.5 0.6 0.7 0.8\n"},
};

std::string thisEngine() {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path() / "bin" / "ortolan").string();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string loadAverage() {
    std::string text = readFile("/proc/loadavg");
    return text.substr(0, text.find(' ', text.find(' ', text.find(' ') + 1) + 1));
}

// Starts the engine in `folder` with `args`, its console sent to /dev/null.
pid_t start(const std::string& engine, const std::string& folder, const std::vector<std::string>& args) {
    std::vector<std::string> all = {engine};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, engine.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        std::fprintf(stderr, "cannot run %s\n", engine.c_str());
        std::exit(2);
    }
    return child;
}

// Waits for the engine and returns its peak resident memory in KiB.
long await(pid_t child, const char* what) {
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the engine failed: %s\n", what);
        std::exit(2);
    }
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    const int shards = argc > 1 ? std::atoi(argv[1]) : 8;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    if (shards < 1 || rounds < 1) {
        std::fprintf(stderr, "usage: shards_bench [SHARDS [ROUNDS]]\n");
        return 2;
    }
    setenv("SOURCE_DATE_EPOCH", "1041897600", 1);
    const std::string engine = thisEngine();
    char folderTemplate[] = "/tmp/shards_bench.XXXXXX";
    const std::string folder = mkdtemp(folderTemplate);
    bool allSame = true;
    for (const Case& c : CASES) {
        std::ofstream(folder + "/study.inp")
            << "task simulate population=400 occasions=7 replications=" << c.replications << " seed=1234567"
            << c.structure;
        std::ofstream(folder + "/part.inp")
            << "task simulate population=400 occasions=7 replications=" << (c.replications + shards - 1) / shards
            << " seed=7654321" << c.structure;
        std::string list;
        for (int k = 1; k <= shards; ++k) list += (k > 1 ? "," : "") + std::to_string(k) + ".shard";
        const std::string before = loadAverage();
        std::vector<double> one, parts, merge, both, apart;
        std::array<long, 3> memory{};  // peak resident KiB: the one process, the largest shard, the merge
        bool same = true;
        for (int r = 0; r < rounds; ++r) {
            one.push_back(bench::secondsOf([&] {
                memory[0] = std::max(
                    memory[0],
                    await(start(engine, folder, {"study.inp", "jobs=1", "l=one.lst", "--replicates=one.csv"}), "one"));
            }));
            parts.push_back(bench::secondsOf([&] {
                std::vector<pid_t> running;
                for (int k = 1; k <= shards; ++k) {
                    running.push_back(
                        start(engine, folder,
                              {"study.inp", "jobs=1", "--shard=" + std::to_string(k) + "/" + std::to_string(shards),
                               "--shard-file=" + std::to_string(k) + ".shard"}));
                }
                for (pid_t p : running) memory[1] = std::max(memory[1], await(p, "a shard"));
            }));
            merge.push_back(bench::secondsOf([&] {
                memory[2] = std::max(
                    memory[2], await(start(engine, folder,
                                           {"study.inp", "--merge=" + list, "l=merged.lst", "--replicates=merged.csv"}),
                                     "the merge"));
            }));
            both.push_back(parts.back() + merge.back());
            apart.push_back(bench::secondsOf([&] {
                std::vector<pid_t> running;
                for (int k = 1; k <= shards; ++k) {
                    running.push_back(
                        start(engine, folder, {"part.inp", "jobs=1", "l=part" + std::to_string(k) + ".lst"}));
                }
                for (pid_t p : running) await(p, "a run of a part");
            }));
            same = same && readFile(folder + "/one.lst") == readFile(folder + "/merged.lst") &&
                   readFile(folder + "/one.csv") == readFile(folder + "/merged.csv");
        }
        const bench::Spread s1 = bench::spreadOf(one), sp = bench::spreadOf(parts), sm = bench::spreadOf(merge),
                            sb = bench::spreadOf(both), sa = bench::spreadOf(apart);
        std::printf(
            "Simulation study, %s, %d replications (%d rounds, wall-clock time; load average %s before, %s after)\n",
            c.name, c.replications, rounds, before.c_str(), loadAverage().c_str());
        bench::printSpread("1 process", s1);
        bench::printSpread((std::to_string(shards) + " shards at once").c_str(), sp);
        bench::printSpread("their merge", sm);
        bench::printSpread("shards and merge", sb);
        bench::printSpread((std::to_string(shards) + " runs of 1/" + std::to_string(shards) + " at once").c_str(), sa);
        const double ratio = s1.median / sb.median;
        const double capacity = s1.median / sa.median;
        std::printf(
            "  ratio %.2f (1 process against %d shards and their merge); the machine gave %d runs at once "
            "%.2f: %.0f percent of it; the merge is %.1f percent of the one process\n",
            ratio, shards, shards, capacity, 100.0 * ratio / capacity, 100.0 * sm.median / s1.median);
        std::printf("  peak resident memory: one process %.1f MiB, the largest shard %.1f MiB, the merge %.1f MiB\n",
                    memory[0] / 1024.0, memory[1] / 1024.0, memory[2] / 1024.0);
        if (!same) std::printf("  *** the listings or the replicates tables DIFFER ***\n");
        std::printf("\n");
        std::fflush(stdout);
        allSame = allSame && same;
    }
    std::filesystem::remove_all(folder);
    return allSame ? 0 : 1;
}
