#include "engine/core/file_identity.h"

#include <climits>
#include <cstdlib>
#include <optional>

#include <sys/stat.h>

namespace ortolan {

namespace {

// The folder and the entry a name that does not exist yet would be made
// as: the folder's own path with its links resolved, and the last part.
std::optional<std::string> wouldBeMadeAs(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    const std::string entry = slash == std::string::npos ? name : name.substr(slash + 1);
    if (entry.empty() || entry == "." || entry == "..") return std::nullopt;
    char resolved[PATH_MAX];
    if (realpath(folder.c_str(), resolved) == nullptr) return std::nullopt;
    return std::string(resolved) + "/" + entry;
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool sameTarget(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    const bool aExists = stat(a.c_str(), &sa) == 0;
    const bool bExists = stat(b.c_str(), &sb) == 0;
    if (aExists && bExists) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino && !S_ISCHR(sa.st_mode);
    if (aExists || bExists) return false;
    const auto madeA = wouldBeMadeAs(a);
    return madeA && madeA == wouldBeMadeAs(b);
}

}  // namespace ortolan
