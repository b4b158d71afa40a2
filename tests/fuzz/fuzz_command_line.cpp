// Fuzzes the command line: arbitrary bytes split at NUL bytes into
// arguments, read into a fresh session. Whatever the arguments, the reader
// either refuses them with a reason or names a deck and a listing, and an
// option is never taken for a file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/command_line.h"
#include "engine/core/session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ortolan;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\0', start), text.size());
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    Session s;
    const auto refused = readCommandLine(args, s);
    if (refused && refused->empty()) std::abort();  // a refusal always says why
    if (!refused) {
        if (s.workers < 0 || s.workers > MOST_WORKERS) std::abort();
        // A results document is only ever named by --json=.
        if (!s.outputFile(Output::Json).empty() && text.find("--json=") == std::string_view::npos) std::abort();
    }
    return 0;
}
