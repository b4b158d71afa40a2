#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace ortolan {

// The files a run writes besides its listing, each named by a long option
// "--NAME=FILE" and written whole at the end of the run from the results
// document. A new output is an entry here and its renderer in the table of
// the program's end (engine/run_outputs.cpp).
enum class Output : size_t { Json, Report };

struct OutputOption {
    Output output;
    std::string_view option;       // "--json"
    std::string_view what;         // "the results document", in messages
    std::string_view placeholder;  // "FILE", in usage texts
};

inline constexpr std::array<OutputOption, 2> OUTPUT_OPTIONS = {{
    {Output::Json, "--json", "the results document", "FILE"},
    {Output::Report, "--report", "the report", "FILE.html"},
}};

constexpr size_t indexOf(Output output) { return static_cast<size_t>(output); }

static_assert(OUTPUT_OPTIONS[indexOf(Output::Json)].output == Output::Json &&
                  OUTPUT_OPTIONS[indexOf(Output::Report)].output == Output::Report,
              "OUTPUT_OPTIONS stands in the order of Output");

}  // namespace ortolan
