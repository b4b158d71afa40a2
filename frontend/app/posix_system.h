#pragma once

#include "frontend/app/system.h"

namespace ortolan::app {

// The system services on a POSIX system: children started with fork and
// execvp and waited for with waitpid (a collected child's output read from
// a pipe polled ten times a second); free memory from /proc/meminfo; free
// disk space from statvfs; the program's folder from /proc/self/exe.
class PosixSystem final : public System {
public:
    bool run(const std::vector<Command>& commands, const std::filesystem::path& dir) override;
    bool run_collecting(const std::vector<Command>& commands, const std::filesystem::path& dir,
                        const ChildWatch& watch) override;
    void print(std::string_view text) override;
    std::uint64_t free_memory() override;
    std::uint64_t free_disk(const std::filesystem::path& dir) override;
    std::string environment(const char* name) override;
    std::filesystem::path program_dir() override;
};

}  // namespace ortolan::app
