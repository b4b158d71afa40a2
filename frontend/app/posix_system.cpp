#include "frontend/app/posix_system.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ortolan::app {

namespace {

// Ignores Ctrl+C and Ctrl+\ in the front end while a child has the
// terminal, as system() does, so that interrupting the child does not end
// the front end too; the old handlers come back on destruction.
class IgnoreInterrupts {
public:
    IgnoreInterrupts() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &old_int_);
        sigaction(SIGQUIT, &ignore, &old_quit_);
    }
    ~IgnoreInterrupts() {
        sigaction(SIGINT, &old_int_, nullptr);
        sigaction(SIGQUIT, &old_quit_, nullptr);
    }
    IgnoreInterrupts(const IgnoreInterrupts&) = delete;
    IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

    const struct sigaction& old_int() const { return old_int_; }
    const struct sigaction& old_quit() const { return old_quit_; }

private:
    struct sigaction old_int_ {};
    struct sigaction old_quit_ {};
};

// In the child: the folder, the signals as the user had them, then each
// command in turn. Only async-signal-safe calls here. If nothing could be
// executed the error number goes back through the pipe, which closes by
// itself when a program does start.
[[noreturn]] void start_child(const std::vector<std::vector<char*>>& argvs, const std::vector<Command>& commands,
                              const char* dir, int report, const IgnoreInterrupts& saved) {
    sigaction(SIGINT, &saved.old_int(), nullptr);
    sigaction(SIGQUIT, &saved.old_quit(), nullptr);
    int error = 0;
    if (chdir(dir) != 0) {
        error = errno;
    } else {
        for (std::size_t i = 0; i < commands.size(); ++i) {
            execvp(commands[i].file.c_str(), argvs[i].data());
            error = errno;
        }
    }
    if (error == 0) error = ENOENT;
    ssize_t written = write(report, &error, sizeof error);
    (void)written;
    _exit(127);
}

}  // namespace

bool PosixSystem::run(const std::vector<Command>& commands, const std::filesystem::path& dir) {
    if (commands.empty()) return false;
    // Everything the child needs is built before the fork.
    std::vector<std::vector<char*>> argvs;
    for (const Command& command : commands) {
        std::vector<char*> argv;
        for (const std::string& arg : command.argv) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        argvs.push_back(std::move(argv));
    }
    const std::string folder = dir.empty() ? std::string(".") : dir.string();

    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
    std::fflush(nullptr);
    const IgnoreInterrupts ignore;
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        return false;
    }
    if (pid == 0) {
        close(pipe_fds[0]);
        start_child(argvs, commands, folder.c_str(), pipe_fds[1], ignore);
    }
    close(pipe_fds[1]);
    int error = 0;
    ssize_t got;
    do {
        got = read(pipe_fds[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(pipe_fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return got == 0;
}

void PosixSystem::print(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// MemAvailable is what the kernel reckons can be given to programs without
// swapping; without it, the free pages.
std::uint64_t PosixSystem::free_memory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream fields(line);
        std::string name;
        std::uint64_t kilobytes = 0;
        if (fields >> name >> kilobytes && name == "MemAvailable:") return kilobytes * 1024;
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    return pages > 0 && page_size > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size) : 0;
}

std::uint64_t PosixSystem::free_disk(const std::filesystem::path& dir) {
    struct statvfs fs {};
    if (statvfs(dir.empty() ? "." : dir.c_str(), &fs) != 0) return 0;
    return static_cast<std::uint64_t>(fs.f_bavail) * static_cast<std::uint64_t>(fs.f_frsize);
}

std::string PosixSystem::environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::filesystem::path PosixSystem::program_dir() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace ortolan::app
