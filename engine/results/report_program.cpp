/*
 * Runs the report program as a child process and returns either the page it printed or a text
 * saying why there is none. The document is written to a scratch file that becomes the child's
 * standard input, and the child's output and messages land in two others that are read only after
 * it has ended. The steps depend on their order: fill and rewind the input, find the program,
 * spawn it, wait, then read. A step that fails returns at once with its reason.
 */
#include "engine/results/report_program.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/scratch_file.h"

extern char** environ;

namespace ortolan {

namespace {

#ifdef ORTOLAN_INSTALLED_BINDIR
constexpr const char* INSTALLED_BINDIR = ORTOLAN_INSTALLED_BINDIR;
#else
constexpr const char* INSTALLED_BINDIR = "";
#endif

bool isProgram(const std::filesystem::path& path) { return access(path.c_str(), X_OK) == 0; }

// The whole of a scratch file, from its start.
std::string contentOf(std::FILE* file) {
    std::string text;
    // The child writes through a duplicate of this descriptor, which shares the file offset, so
    // without the rewind reading would start where the child stopped.
    std::rewind(file);
    char buffer[1 << 16];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    return text;
}

// Trailing newlines go first, so "a\nb\n\n" gives "b" and not an empty text; a text of newlines
// alone gives an empty one.
std::string lastLine(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    const size_t newline = text.find_last_of('\n');
    return newline == std::string::npos ? text : text.substr(newline + 1);
}

// Closes the file on each way out of the function, including an early return when only some of the
// files were made.
struct ScratchFile {
    std::FILE* file = nullptr;
    ~ScratchFile() {
        if (file != nullptr) std::fclose(file);
    }
};

}  // namespace

std::string reportProgramPath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && isProgram(self.parent_path() / REPORT_PROGRAM)) return self.parent_path() / REPORT_PROGRAM;
    if (*INSTALLED_BINDIR != '\0') {
        const std::filesystem::path installed = std::filesystem::path(INSTALLED_BINDIR) / REPORT_PROGRAM;
        if (isProgram(installed)) return installed;
    }
    // A name without a slash makes posix_spawnp search PATH.
    return REPORT_PROGRAM;  // along PATH
}

RenderedOutput renderWithReportProgram(const nlohmann::ordered_json& document, const std::string& date) {
    RenderedOutput rendered;
    const auto failed = [&](const std::string& why) {
        rendered.failure = std::string(REPORT_PROGRAM) + " " + why;
        return rendered;
    };
    // The document, the page and the program's messages go through
    // anonymous scratch files: no pipe can fill up while the other end waits.
    ScratchFile input, output, messages;
    int error = 0;
    for (ScratchFile* f : {&input, &output, &messages}) {
        if ((f->file = makeScratchFile(error)) == nullptr)
            return failed("could not be run: " + std::string(std::strerror(error)));
    }
    // The replace handler puts U+FFFD for bytes that are not valid UTF-8, where the default
    // handler would throw.
    const std::string text = document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // The child reads the descriptor and not this stream's buffer, so the text must be flushed
    // before the spawn.
    if (std::fwrite(text.data(), 1, text.size(), input.file) != text.size() || std::fflush(input.file) != 0) {
        return failed("could not be given the document");
    }
    // The offset is shared with the child, which would otherwise start at the end and read an
    // empty document.
    std::rewind(input.file);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, fileno(input.file), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(output.file), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(messages.file), STDERR_FILENO);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // An ignored signal stays ignored across exec, so these are put back to their default action
    // explicitly.
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const std::string program = reportProgramPath();
    const std::string dateOption = "--date=" + date;
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(dateOption.c_str()),
                            const_cast<char*>("-"), const_cast<char*>("-"), nullptr};
    pid_t child = 0;
    // The error number is the return value; errno is not the place to look.
    const int spawned = posix_spawnp(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return failed("could not be run: " + std::string(std::strerror(spawned)));

    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return failed("could not be waited for: " + std::string(std::strerror(errno)));
    }
    // The exit status has a meaning only after a normal exit, hence the order of the two tests.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string said = lastLine(contentOf(messages.file));
        if (WIFSIGNALED(status)) return failed("was ended by signal " + std::to_string(WTERMSIG(status)));
        return failed("failed" + (said.empty() ? std::string() : ": " + said));
    }
    rendered.text = contentOf(output.file);
    return rendered;
}

}  // namespace ortolan
