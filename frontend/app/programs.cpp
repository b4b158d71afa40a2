/*
 * Builds the lists of commands and paths to try for the engine, the viewer, the shell and the help
 * file, best choice first. Nothing is started or checked for existence here; the caller walks the
 * list.
 */
#include "frontend/app/programs.h"

#include <sstream>

namespace ortolan::app {

std::vector<Command> engine_commands(const std::filesystem::path& program_dir, const std::filesystem::path& bin_dir,
                                     const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"ortolan"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<Command> commands;
    for (const std::filesystem::path& dir : {program_dir, bin_dir}) {
        if (dir.empty()) continue;
        const std::string file = (dir / "ortolan").lexically_normal().string();
        // With both folders equal to /usr/local/bin the engine is listed there once; normalizing
        // the paths first lets different spellings of a folder compare equal.
        if (commands.empty() || commands.back().file != file) commands.push_back(Command{file, argv});
    }
    commands.push_back(Command{"ortolan", argv});
    return commands;
}

std::vector<Command> viewer_commands(const std::string& pager, const std::string& file) {
    std::vector<Command> commands;
    std::istringstream words(pager);
    std::vector<std::string> argv;
    // A pager of "less -R" gives less, -R and the file; an empty or blank one adds no command.
    for (std::string word; words >> word;) argv.push_back(word);
    if (!argv.empty()) {
        argv.push_back(file);
        commands.push_back(Command{argv.front(), argv});
    }
    for (const char* viewer : {"less", "more"}) commands.push_back(Command{viewer, {viewer, file}});
    return commands;
}

std::vector<Command> shell_commands(const std::string& shell) {
    const std::string program = shell.empty() ? std::string("/bin/sh") : shell;
    return {Command{program, {program}}};
}

std::vector<Command> clear_commands() { return {Command{"clear", {"clear"}}}; }

std::vector<std::filesystem::path> help_file_candidates(const std::filesystem::path& program_dir) {
    std::vector<std::filesystem::path> candidates;
    if (!program_dir.empty()) {
        candidates.push_back(program_dir / "help.txt");
        // With the default ../share/ortolan, a program in /opt/bin looks in /opt/share/ortolan.
        candidates.push_back((program_dir / DATA_DIR_FROM_PROGRAM_DIR / "help.txt").lexically_normal());
    }
    candidates.push_back(std::filesystem::path(INSTALLED_DATA_DIR) / "help.txt");
    return candidates;
}

}  // namespace ortolan::app
