/*
 * Runs the engine as a child process with chosen arguments, environment and console streams, and
 * lets a test signal it, wait for it and inspect it through /proc. The constructor prepares
 * arguments, environment and descriptors before the fork, so that the child has only to put them
 * in place and call execve. Once the child has been reaped, ended_ keeps its pid from being
 * signalled or waited for again.
 */
#include "support/engine_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ortolan::testing {

namespace {

// The pointers lead into the texts themselves, so these must stay alive and unchanged until
// execve, which also needs the null at the end.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

// The environment of the test with `extra` (NAME=VALUE) added or replaced.
std::vector<std::string> environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const std::string& x : extra) {
            // The name is compared together with its '=', so A=1 replaces A=0 but leaves AB=0
            // alone.
            if (entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0) replaced = true;
        }
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// The file descriptor a console stream is to have in the engine; -1 for
// none.
int consoleTarget(Console kind, const std::string& file) {
    switch (kind) {
        // The descriptor itself closes on exec; the copy dup2 makes in the child does not, so the
        // engine holds only the copy.
        case Console::file: return open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        case Console::closed: return -1;
        case Console::brokenPipe: {
            int ends[2];
            if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
            // With no read end left, a write by the engine raises SIGPIPE or fails with EPIPE.
            close(ends[0]);
            return ends[1];
        }
    }
    return -1;
}

}  // namespace

EngineProcess::EngineProcess(EngineOptions options) : options_(std::move(options)) {
    std::vector<std::string> argv{ORTOLAN_ENGINE};
    argv.insert(argv.end(), options_.args.begin(), options_.args.end());
    std::vector<std::string> env = environment(options_.env);
    auto argp = pointers(argv);
    auto envp = pointers(env);
    const int out = consoleTarget(options_.out, options_.folder + "/engine.stdout");
    const int err = consoleTarget(options_.err, options_.folder + "/engine.stderr");

    pid_ = fork();
    if (pid_ == 0) {
        // The child: only async-signal-safe calls from here on.
        sigset_t none;
        // A blocked signal mask and ignored signals survive execve, so both are reset here.
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int s : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) std::signal(s, SIG_DFL);
        if (chdir(options_.folder.c_str()) != 0) _exit(126);
        const int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, 0);
        if (out >= 0)
            dup2(out, 1);
        else
            close(1);
        if (err >= 0)
            dup2(err, 2);
        else
            close(2);
        execve(argp[0], argp.data(), envp.data());
        _exit(127);
    }
    // Closed before the fork is checked, so that a failed fork leaks neither.
    if (out >= 0) close(out);
    if (err >= 0) close(err);
    if (pid_ < 0) throw std::runtime_error("fork failed");
}

EngineProcess::~EngineProcess() {
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void EngineProcess::signal(int number) const {
    if (!ended_) kill(pid_, number);
}

bool EngineProcess::running() {
    if (ended_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    ended_ = true;
    // An exit with 3 gives 3, an end by SIGKILL gives -9.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return false;
}

// Polls until the engine ends; at the limit it is killed and reaped, and the result is empty
// rather than a status.
std::optional<int> EngineProcess::wait(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            ended_ = true;
            return std::nullopt;
        }
        pause();
    }
    return status_;
}

void EngineProcess::pause() const { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

double EngineProcess::cpuSeconds() const {
    // Fields 14 and 15 of /proc/PID/stat, after the parenthesised name.
    const std::string stat = readFile("/proc/" + std::to_string(pid_) + "/stat");
    // The name may itself hold spaces and parentheses, so the last ')' is the one that ends it.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long ticks = 0;
    // Counting starts at 3, the first field after the name.
    for (int k = 3; k <= 15 && fields >> field; ++k) {
        if (k >= 14) ticks += std::atol(field.c_str());
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::vector<std::string> EngineProcess::openFiles() const {
    std::vector<std::string> targets;
    std::error_code ignored;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", ignored)) {
        // A descriptor closed in the meantime gives an empty string.
        targets.push_back(std::filesystem::read_symlink(fd.path(), ignored).string());
    }
    return targets;
}

}  // namespace ortolan::testing
