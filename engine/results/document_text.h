#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace ortolan {

// The results document as the file --json writes: indented by two blanks,
// UTF-8 (a byte sequence that is not UTF-8 becomes U+FFFD), ending in a
// line end.
std::string documentText(const nlohmann::ordered_json& document);

}  // namespace ortolan
