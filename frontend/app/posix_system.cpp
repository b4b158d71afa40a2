#include "frontend/app/posix_system.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "frontend/app/output_lines.h"

namespace ortolan::app {

namespace {

// Ignores Ctrl+C and Ctrl+\ in the front end while a child runs, as
// system() does, so that interrupting the child does not end the front
// end too; the old handlers come back on destruction.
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

// Where a child's standard streams go: the terminal (-1), or the given
// descriptors.
struct ChildStreams {
    int input = -1;
    int output = -1;  // standard output and standard error
};

// In the child: the folder, the signals as the user had them, the
// streams, then each command in turn. Only async-signal-safe calls here.
// If nothing could be executed the error number goes back through the
// pipe, which closes by itself when a program does start.
[[noreturn]] void start_child(const std::vector<std::vector<char*>>& argvs, const std::vector<Command>& commands,
                              const char* dir, int report, const ChildStreams& streams, const IgnoreInterrupts& saved) {
    sigaction(SIGINT, &saved.old_int(), nullptr);
    sigaction(SIGQUIT, &saved.old_quit(), nullptr);
    int error = 0;
    if (chdir(dir) != 0) error = errno;
    if (error == 0 && streams.input >= 0 && dup2(streams.input, STDIN_FILENO) < 0) error = errno;
    if (error == 0 && streams.output >= 0 &&
        (dup2(streams.output, STDOUT_FILENO) < 0 || dup2(streams.output, STDERR_FILENO) < 0))
        error = errno;
    if (error == 0) {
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

void wait_for_child(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// Starts the first command that can be executed, in dir, with the given
// streams: its process id, or nothing when none could be started (that
// child is then already waited for). The descriptors made here are
// close-on-exec, so that no program inherits them.
std::optional<pid_t> start(const std::vector<Command>& commands, const std::filesystem::path& dir,
                           const ChildStreams& streams, const IgnoreInterrupts& ignore) {
    if (commands.empty()) return std::nullopt;
    // Everything the child needs is built before the fork.
    std::vector<std::vector<char*>> argvs;
    for (const Command& command : commands) {
        std::vector<char*> argv;
        for (const std::string& arg : command.argv) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        argvs.push_back(std::move(argv));
    }
    const std::string folder = dir.empty() ? std::string(".") : dir.string();

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return std::nullopt;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(report[0]);
        close(report[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        close(report[0]);
        start_child(argvs, commands, folder.c_str(), report[1], streams, ignore);
    }
    close(report[1]);
    int error = 0;
    ssize_t got;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == 0) return pid;
    wait_for_child(pid);
    return std::nullopt;
}

// Reads what is in the pipe without waiting for more (at most a few
// buffers, so that a child that writes without pause cannot keep the
// front end from asking about Ctrl+C); false once the stream has ended.
bool drain(int fd, OutputLines& lines) {
    std::array<char, 4096> buffer;
    for (int reads = 0; reads < 16;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got > 0) {
            lines.feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
            ++reads;
        } else if (got == 0 || errno != EINTR) {
            return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    return true;
}

constexpr int POLL_MS = 100;

}  // namespace

bool PosixSystem::run(const std::vector<Command>& commands, const std::filesystem::path& dir) {
    const IgnoreInterrupts ignore;
    const std::optional<pid_t> pid = start(commands, dir, ChildStreams{}, ignore);
    if (!pid) return false;
    wait_for_child(*pid);
    return true;
}

bool PosixSystem::run_collecting(const std::vector<Command>& commands, const std::filesystem::path& dir,
                                 const ChildWatch& watch) {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) return false;
    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const IgnoreInterrupts ignore;
    const std::optional<pid_t> pid = start(commands, dir, ChildStreams{input, output[1]}, ignore);
    close(output[1]);
    if (input >= 0) close(input);
    if (!pid) {
        close(output[0]);
        return false;
    }
    fcntl(output[0], F_SETFL, fcntl(output[0], F_GETFL) | O_NONBLOCK);

    OutputLines lines(watch.line);
    bool stream_open = true;
    for (;;) {
        pollfd ready{output[0], POLLIN, 0};
        if (poll(&ready, stream_open ? 1 : 0, POLL_MS) > 0) stream_open = drain(output[0], lines);
        int status = 0;
        if (waitpid(*pid, &status, WNOHANG) == *pid) break;
        if (watch.interrupt && watch.interrupt()) kill(*pid, SIGINT);
    }
    // What the child left in the pipe; whatever its own children write
    // later is not waited for.
    if (stream_open) drain(output[0], lines);
    lines.finish();
    close(output[0]);
    return true;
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
