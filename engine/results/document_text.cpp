/*
 * Turns a results document into text without throwing on bytes that are not UTF-8.
 */
#include "engine/results/document_text.h"

namespace ortolan {

std::string documentText(const nlohmann::ordered_json& document) {
    return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace ortolan
