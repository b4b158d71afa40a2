#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ortolan::app {

// A program to start: the file to execute (a path, or a name looked up
// along PATH) and its argument list, whose first entry is the program's
// own name.
struct Command {
    std::string file;
    std::vector<std::string> argv;
    friend bool operator==(const Command&, const Command&) = default;
};

// What the front end does while a child runs with its output collected.
struct ChildWatch {
    // Each line the child writes on its standard output or standard error,
    // as soon as it is complete.
    std::function<void(std::string_view)> line;
    // Asked about ten times a second while the child runs; true sends the
    // child SIGINT (the user pressed Ctrl+C).
    std::function<bool()> interrupt;
};

// What the front end needs from the operating system. The program uses the
// POSIX implementation; tests use one that records what was asked.
class System {
public:
    virtual ~System() = default;

    // Starts the first of the commands that can be started, in the folder
    // dir, and waits for it to end (its exit status is not looked at). The
    // arguments go to the program as they are: no shell sees them. False
    // when none of the commands could be started.
    virtual bool run(const std::vector<Command>& commands, const std::filesystem::path& dir) = 0;

    // As run, for a child that needs no terminal: its standard input is
    // empty, and what it writes on standard output and standard error is
    // read line by line while it runs and handed to the watch, which is
    // also asked whether to interrupt it. Returns when the child has ended
    // (output that children of the child write later is not waited for).
    virtual bool run_collecting(const std::vector<Command>& commands, const std::filesystem::path& dir,
                                const ChildWatch& watch) = 0;

    // Writes text on the terminal while a child has it (between the
    // terminal's suspend and resume).
    virtual void print(std::string_view text) = 0;

    // Bytes of memory still available to programs.
    virtual std::uint64_t free_memory() = 0;

    // Bytes free for an ordinary user on the file system of dir.
    virtual std::uint64_t free_disk(const std::filesystem::path& dir) = 0;

    // The value of an environment variable, empty when it is not set.
    virtual std::string environment(const char* name) = 0;

    // The folder of the running program, empty when it cannot be told.
    virtual std::filesystem::path program_dir() = 0;
};

}  // namespace ortolan::app
