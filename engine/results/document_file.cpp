#include "engine/results/document_file.h"

#include <cerrno>

namespace ortolan {

DocumentFile::~DocumentFile() { close(); }

void DocumentFile::close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

bool DocumentFile::open(const std::string& path, int& error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        error = errno;
        return false;
    }
    return true;
}

bool DocumentFile::write(const nlohmann::ordered_json& document) {
    if (file_ == nullptr) return false;
    const std::string text = document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    bool ok = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    ok = std::fflush(file_) == 0 && ok;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}

}  // namespace ortolan
