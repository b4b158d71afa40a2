/*
 * Builds the whole document as one string before writing, and only if the file is open.
 */
#include "engine/results/document_file.h"

namespace ortolan {

bool DocumentFile::write(const nlohmann::ordered_json& document) {
    if (!isOpen()) return false;
    return writeAndClose(document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

}  // namespace ortolan
