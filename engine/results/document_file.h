#pragma once

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace ortolan {

// The file the results document goes to (--json=FILE). It is created when
// the run starts, so that a name that cannot be written is known before
// the deck is read, and written once at the end of the run.
class DocumentFile {
public:
    DocumentFile() = default;
    ~DocumentFile();
    DocumentFile(const DocumentFile&) = delete;
    DocumentFile& operator=(const DocumentFile&) = delete;

    // Creates or empties the file; false with the system's error number.
    bool open(const std::string& path, int& error);
    bool isOpen() const { return file_ != nullptr; }
    // Writes the document (indented, UTF-8; a byte sequence that is not
    // UTF-8 becomes U+FFFD) and closes the file; false when a write failed.
    bool write(const nlohmann::ordered_json& document);
    // Closes the file without writing.
    void close();

private:
    std::FILE* file_ = nullptr;
};

}  // namespace ortolan
