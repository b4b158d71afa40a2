/*
 * Runs the spatial density task from card to listing: parse the settings, read the files, fit,
 * then print. Each stage needs the one before it, and the result pages are touched only after a
 * successful fit. Failures take two routes: unusable settings or a refused fit print a message and
 * return no result, while file trouble prints an error block and throws EarlyEnd to end the run.
 */
#include "engine/spatial/spatial_task.h"

#include <cstring>
#include <string>

#include "engine/core/early_end.h"
#include "engine/core/errprt.h"
#include "engine/core/fortran_format.h"
#include "engine/core/processors.h"
#include "engine/data/engine.h"
#include "engine/spatial/csv_table.h"
#include "engine/spatial/spatial_data_error.h"
#include "engine/spatial/spatial_lines.h"

namespace ortolan {

namespace {

constexpr size_t WIDTH = 80;
// As wide as the " ***  ERROR  *** " lead. wrappedLines relies on this, since it takes a line of
// exactly this length to hold no words yet.
const std::string INDENT(17, ' ');

// Writes `text` into the listing after `lead`, broken at blanks into lines
// of at most WIDTH columns, the later ones indented as the first; a word
// longer than a line is cut.
void wrappedLines(Listing& listing, const std::string& lead, const std::string& text) {
    std::string line = lead;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        start = end + 1;
        const bool first = line.size() == INDENT.size();
        // A word that passes this test fits with its blank, so the cutting loop below only ever
        // starts on a line without words.
        if (!first && line.size() + 1 + word.size() > WIDTH) {
            listing.write(line);
            ++listing.LINES;
            line = INDENT;
        }
        if (line.size() > INDENT.size()) line += ' ';
        // Each piece fills the line to column 80. A 100-character word is cut into 63 characters
        // after the lead and 37 on the next line, where further words may follow.
        while (line.size() + word.size() > WIDTH) {
            const size_t room = WIDTH - line.size();
            listing.write(line + word.substr(0, room));
            ++listing.LINES;
            word.erase(0, room);
            line = INDENT;
        }
        line += word;
    }
    if (line.size() > INDENT.size()) {
        listing.write(line);
        ++listing.LINES;
    }
}

// The role of a file of the card, for messages.
std::string roleOf(const SpatialSettings& s, const std::string& path) {
    // Tested in order, so a path given for both traps and captures is called the trap file; the
    // mask is what remains.
    if (path == s.traps) return "trap";
    if (path == s.captures) return "capture";
    return "mask";
}

// The error blocks of the capture-data readers: the reason, "Analysis
// stopped.", and the end of the run.
[[noreturn]] void stopRun(Engine& e, const std::string& first, const std::string& detail, std::string reason) {
    e.listing.write("");
    ++e.listing.LINES;
    wrappedLines(e.listing, " ***  ERROR  *** ", first);
    if (!detail.empty()) wrappedLines(e.listing, INDENT, detail);
    e.listing.write(INDENT + "Analysis stopped.");
    ++e.listing.LINES;
    // The listing has the sentence with its capital, while the reason passed to EarlyEnd starts in
    // lower case: "The trap file" becomes "the trap file".
    if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z') reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
    throw EarlyEnd(reason);
}

}  // namespace

std::optional<SpatialDensity> spatialDensityTask(Engine& e) {
    SpatialSettings settings;
    try {
        settings = parseSpatialCard(e.CARD);
    } catch (const SpatialDataError& error) {
        ERRPRT(e.listing, 4, ERROR_, MessageDetail{error.what()});
        return std::nullopt;
    }

    SpatialInput input;
    try {
        input = readSpatialFiles(settings);
    } catch (const SpatialFileError& error) {
        const std::string file = "The " + roleOf(settings, error.path()) + " file '" + error.path() + "'";
        stopRun(e, file + " could not be opened.", "operating system error number " + fmtI(error.error(), 5) + ".",
                file + " could not be opened: " + std::strerror(error.error()));
    } catch (const SpatialDataError& error) {
        // The reader's text serves as both the listing message and the reason, so there is no
        // detail line.
        stopRun(e, error.what(), "", error.what());
    }

    // Created only after the files are read. A worker count below 1 means one per available
    // processor.
    WorkerPool pool(e.workers >= 1 ? e.workers : processorsAvailable());
    SpatialDensity result;
    try {
        result = fitSpatialDensity(settings, input, pool, e.io.stop);
    } catch (const SpatialDataError& error) {
        ERRPRT(e.listing, 4, ERROR_, MessageDetail{error.what()});
        return std::nullopt;
    }
    e.results.page();
    writeSpatialDensity(result, e.results);
    return result;
}

}  // namespace ortolan
