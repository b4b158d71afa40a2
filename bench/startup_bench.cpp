// The engine's start-up: an empty deck run as a whole process by this build
// of the engine and by another (the engine as it was built before the HTML
// report, made by bench/build-engine-before-report.sh), taking turns.
//
//     build/bench/startup_bench OTHER_ORTOLAN [ROUNDS]
//
// Prints both spreads and the ratio of the medians (other / this build):
// 1 or above means this build starts no slower.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/side_by_side.h"

extern char** environ;

namespace {

std::string thisEngine() {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path() / "bin" / "ortolan").string();
}

// One whole run of `engine` on the empty deck in `folder`.
void runEmptyDeck(const std::string& engine, const std::string& folder) {
    const std::string deck = "i=" + folder + "/empty.inp", listing = "l=" + folder + "/empty.lst";
    std::vector<char*> argv{const_cast<char*>(engine.c_str()), const_cast<char*>(deck.c_str()),
                            const_cast<char*>(listing.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    if (posix_spawn(&child, engine.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot run %s\n", engine.c_str());
        std::exit(2);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed on the empty deck\n", engine.c_str());
        std::exit(2);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_bench OTHER_ORTOLAN [ROUNDS]\n");
        return 2;
    }
    const std::string other = argv[1];
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 200;
    char folderTemplate[] = "/tmp/startup_bench.XXXXXX";
    const std::string folder = mkdtemp(folderTemplate);
    std::ofstream(folder + "/empty.inp").close();
    const std::string mine = thisEngine();
    // Each side runs a few times first, so that both programs and their
    // libraries are in the page cache.
    for (int k = 0; k < 5; ++k) {
        runEmptyDeck(other, folder);
        runEmptyDeck(mine, folder);
    }
    ortolan::bench::sideBySide(
        "An empty deck, the whole process", rounds, "other engine", [&] { runEmptyDeck(other, folder); }, "this engine",
        [&] { runEmptyDeck(mine, folder); });
    std::filesystem::remove_all(folder);
    return 0;
}
