#pragma once

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/output_options.h"
#include "engine/results/output_file.h"

namespace ortolan {

struct Session;

// The outputs of OUTPUT_OPTIONS a run was asked for (--json, --report),
// from the check of their names when the run starts to their writing at
// its end. Each is rendered from the one results document of the run.
class RunOutputs {
public:
    // Checks that every output the session names can be written; the reason
    // when one cannot, e.g. "the report 'x/r.html' could not be opened: No
    // such file or directory". Nothing is created or emptied.
    std::optional<std::string> open(const Session& session);
    // Whether any output was asked for (the document is built only then).
    bool any() const;
    // Renders each output from `document` (the report showing `date`) and
    // writes it whole; the reason of the first that could not be written.
    std::optional<std::string> write(const Session& session, const nlohmann::ordered_json& document,
                                     const std::string& date);

private:
    std::array<OutputFile, OUTPUT_OPTIONS.size()> files_;
};

}  // namespace ortolan
