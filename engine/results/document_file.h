#pragma once

#include <nlohmann/json.hpp>

#include "engine/results/output_file.h"

namespace ortolan {

// The file the results document goes to (--json=FILE).
class DocumentFile : public OutputFile {
public:
    // Writes the document (indented, UTF-8; a byte sequence that is not
    // UTF-8 becomes U+FFFD) and closes the file; false when a write failed.
    bool write(const nlohmann::ordered_json& document);
};

}  // namespace ortolan
