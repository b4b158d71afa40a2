/*
 * Owns one stdio stream: writeAndClose, close or the destructor, whichever comes first, releases
 * it and nulls the pointer, so the others then do nothing.
 */
#include "engine/results/output_file.h"

#include <cerrno>

namespace ortolan {

OutputFile::~OutputFile() { close(); }

void OutputFile::close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

bool OutputFile::open(const std::string& path, int& error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        error = errno;
        return false;
    }
    return true;
}

bool OutputFile::writeAndClose(std::string_view text) {
    if (file_ == nullptr) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    // The call stands left of `&& ok` so that it runs even after a short write; buffered data may
    // fail only here.
    ok = std::fflush(file_) == 0 && ok;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}

}  // namespace ortolan
