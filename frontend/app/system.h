#pragma once

#include <cstdint>
#include <filesystem>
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
