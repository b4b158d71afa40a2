#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/app/system.h"

namespace ortolan::app {

// Where the help file is installed when it is not beside the program. A
// build may set it (for example to ${CMAKE_INSTALL_FULL_DATADIR}/ortolan)
// with the compile definition ORTOLAN_DATADIR.
#ifdef ORTOLAN_DATADIR
inline constexpr const char* INSTALLED_DATA_DIR = ORTOLAN_DATADIR;
#else
inline constexpr const char* INSTALLED_DATA_DIR = "/usr/local/share/ortolan";
#endif

// Where the engine is installed. A build sets it to
// ${CMAKE_INSTALL_FULL_BINDIR} with the compile definition ORTOLAN_BINDIR.
#ifdef ORTOLAN_BINDIR
inline constexpr const char* INSTALLED_BIN_DIR = ORTOLAN_BINDIR;
#else
inline constexpr const char* INSTALLED_BIN_DIR = "/usr/local/bin";
#endif

// The same folder as seen from the installed program's own folder (for
// example ../share/ortolan), so that an installation moved to another
// prefix (cmake --install --prefix, a package) still finds its help. A
// build sets it with ORTOLAN_DATADIR_FROM_BINDIR.
#ifdef ORTOLAN_DATADIR_FROM_BINDIR
inline constexpr const char* DATA_DIR_FROM_PROGRAM_DIR = ORTOLAN_DATADIR_FROM_BINDIR;
#else
inline constexpr const char* DATA_DIR_FROM_PROGRAM_DIR = "../share/ortolan";
#endif

// The engine with the given arguments: the ortolan beside the running
// program first (a build puts both programs in one folder), then the one in
// the installed program folder, then the one found along PATH.
std::vector<Command> engine_commands(const std::filesystem::path& program_dir, const std::filesystem::path& bin_dir,
                                     const std::vector<std::string>& arguments);

// The listing viewer showing one file: the program named by $PAGER (its
// words split at blanks, no shell involved), else less, else more.
std::vector<Command> viewer_commands(const std::string& pager, const std::string& file);

// The user's shell: $SHELL, else /bin/sh.
std::vector<Command> shell_commands(const std::string& shell);

// The program that clears the terminal before the shell starts.
std::vector<Command> clear_commands();

// Where help.txt is looked for, in order: beside the program, in the data
// folder of the installation the program belongs to, then in the data
// folder the build was configured to install into.
std::vector<std::filesystem::path> help_file_candidates(const std::filesystem::path& program_dir);

}  // namespace ortolan::app
