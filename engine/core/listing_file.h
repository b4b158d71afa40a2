#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/listing_sink.h"

namespace ortolan {

// The listing file of a run, created or overwritten. It is held under an
// exclusive lock (flock) from opening to closing, so that a second run that
// names the same listing finds it busy and can refuse at once instead of
// mixing its pages into this one's; the file is emptied only once the lock
// is held. The lock is advisory: it keeps runs of this engine apart.
class ListingFile final : public ListingSink {
public:
    struct Opened {
        std::unique_ptr<ListingFile> file;  // null when the file could not be had
        bool busy = false;                  // another run holds the listing
        int error = 0;                      // otherwise the system's error number
    };
    static Opened open(const std::string& path);

    ~ListingFile() override;
    ListingFile(const ListingFile&) = delete;
    ListingFile& operator=(const ListingFile&) = delete;

    bool write(std::string_view bytes) override;
    bool close() override;

private:
    explicit ListingFile(std::FILE* file) : file_(file) {}
    std::FILE* file_;
};

}  // namespace ortolan
