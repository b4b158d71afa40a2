/*
 * Writes messages into the listing and notes them for the results document. The ERRPRT overloads
 * differ only in what they pass to writeNumbered, which picks the prefix, has writeMessage write
 * the text, adds the detail line, notes the message and ends with the follow-up line. The table
 * drives this: an entry gives the fixed text, whether a blank line precedes it and which follow-up
 * it gets. Along the way LINES in the listing is raised, so the order of messages on the page and
 * the count move together.
 */
#include "engine/core/errprt.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/core/listing.h"

namespace ortolan {

namespace {

// Says how the run goes on after a message, and so which closing line writeFollowUp prints; None
// prints nothing and leaves LINES as it is.
enum class FollowUp { None, Scanning, Processing };

// A message of fixed text: its first line follows the prefix, its second
// (if any) starts with 17 blanks.
struct FixedMessage {
    bool blankLine;
    std::string_view first;
    std::string_view second;
    FollowUp followUp;
};

// Both level prefixes are 16 characters long and a blank follows them, so text after 17 blanks
// lines up under the text of the first line.
constexpr std::string_view INDENT = "                 ";  // 17 blanks

// Message NUM stands at index NUM - 1, so an entry cannot be moved or dropped without renumbering
// the ones after it. Where the text is empty, the switch in writeMessage builds it, but blankLine
// and followUp are still taken from here.
constexpr std::array<FixedMessage, 20> MESSAGES = {{
    {true, "This card should have been a task card,", "but was not.", FollowUp::Scanning},
    {true, "Unidentified task specified.", "", FollowUp::Scanning},
    {true, "Above card not recognized.", "", FollowUp::Processing},
    {true, "Parameters on above card incorrectly specified.", "", FollowUp::Scanning},
    {true, "Program dimensions exceeded.  see users manual.", "", FollowUp::Scanning},
    {true, "Parameter specification disagrees", "with that specified above.", FollowUp::Scanning},
    {true, "No captures have been read with task read captures.", "", FollowUp::Scanning},
    {true, "Population estimator was not specified.", "", FollowUp::Scanning},
    {true, "Not enough grids specified for density estimation.", "", FollowUp::Scanning},
    {true, "Appropriate model has been selected,", "but no estimator is available.", FollowUp::Processing},
    {true, "Task model selection has not been run", "to select a model for this data.", FollowUp::Processing},
    {false, "", "", FollowUp::None},        // 12: keyword, value, " assumed."
    {false, "", "", FollowUp::Processing},  // 13: "Improper specification for " and keyword
    {true, "Default input type of xy reduced will be used.", "", FollowUp::None},
    {false, "", "", FollowUp::None},  // 15: the prefix alone
    {true, "Summary of capture data requested,", "data are not in x/y coords.", FollowUp::Scanning},
    {true, "Minimum weighted sum of squares was not found.", "", FollowUp::Processing},
    {true, "More than two continuation cards found.", "", FollowUp::Processing},
    {true, "", "", FollowUp::Processing},   // 19: file that could not be opened
    {false, "", "", FollowUp::Processing},  // 20: two texts and " is assumed."
}};

std::string withoutTrailingBlanks(std::string text) {
    const size_t last = text.find_last_not_of(' ');
    text.resize(last == std::string::npos ? 0 : last + 1);
    return text;
}

// Writes the message and returns its text as the results document keeps
// it: the lines after the prefix, joined by one blank, without the blanks
// that pad a file name or an assumed text.
std::string writeMessage(Listing& listing, int32_t NUM, const std::string& prefix, std::string_view STR, float VALUE,
                         std::string_view STR2) {
    // NUM must be 1 to 20 here; writeNumbered makes sure of it before calling.
    const FixedMessage& m = MESSAGES[NUM - 1];
    if (m.blankLine) listing.write("");
    switch (NUM) {
        case 12: {
            const std::string text = std::string(STR) + fmtG(VALUE, 14, 6) + " assumed.";
            listing.write(prefix + " " + text);
            return text;
        }
        case 13: {
            const std::string text = "Improper specification for " + std::string(STR);
            listing.write(prefix + " " + text);
            return text;
        }
        case 15: listing.write(prefix); return "";
        case 19: {
            listing.write(prefix + " The input file could not be opened.");
            // The error number travels as a float, which holds whole numbers up to 2^24 exactly,
            // and is turned back into an integer here.
            const std::string error = "operating system error number " + fmtI(truncateToInt(VALUE), 5) + ".";
            listing.write(std::string(INDENT) + error);
            constexpr size_t CHUNK = 30;
            std::string lead = std::string(INDENT) + "File was ";
            size_t at = 0;
            // Writes the name in pieces of 30: 70 characters make lines of 30, 30 and 10, the
            // first one after "File was ". The body runs before the test so that an empty name
            // still gives one line.
            do {
                listing.write(lead + std::string(STR.substr(at, CHUNK)));
                lead = std::string(INDENT);
                at += CHUNK;
            } while (at < STR.size());
            return "The input file could not be opened. " + error + " File was " +
                   withoutTrailingBlanks(std::string(STR));
        }
        case 20: {
            listing.write(prefix + " " + std::string(STR) + std::string(STR2) + " is assumed.");
            // The document leaves out the blanks that pad the assumed text.
            return std::string(STR) + withoutTrailingBlanks(std::string(STR2)) + " is assumed.";
        }
        default:
            listing.write(prefix + " " + std::string(m.first));
            if (m.second.empty()) return std::string(m.first);
            listing.write(std::string(INDENT) + std::string(m.second));
            return std::string(m.first) + " " + std::string(m.second);
    }
}

void writeFollowUp(Listing& listing, FollowUp followUp) {
    if (followUp == FollowUp::Scanning) {
        listing.write("                  Scanning for a new task card.");
        listing.LINES += 1;
    } else if (followUp == FollowUp::Processing) {
        listing.write("                  Processing will be attempted.");
        listing.LINES += 3;
    }
}

// The message, the detail line when there is one, and the follow-up.
void writeNumbered(Listing& listing, int32_t NUM, int32_t LVL, std::string_view STR, float VALUE, std::string_view STR2,
                   std::string_view detail) {
    // Message 2 without a detail raises LINES by 3 in all, 2 here and 1 with the scanning line; a
    // detail adds 1 more.
    listing.LINES += 2;
    // This value stands for a number outside the table, which skips the block below and is not
    // noted as a message.
    FollowUp followUp = FollowUp::Processing;
    if (NUM >= 1 && NUM <= 20) {
        // A level other than WARNING counts as an error, both here and in the noted message.
        const std::string prefix = LVL == WARNING ? " **  Warning  **" : " ***  ERROR  ***";
        std::string text = writeMessage(listing, NUM, prefix, STR, VALUE, STR2);
        if (!detail.empty()) {
            listing.write(std::string(INDENT) + std::string(detail));
            listing.LINES += 1;
            text += " " + std::string(detail);
        }
        listing.noteMessage({NUM, LVL == WARNING ? WARNING : ERROR_, std::move(text)});
        followUp = MESSAGES[NUM - 1].followUp;
    }
    writeFollowUp(listing, followUp);
}

}  // namespace

void ERRPRT(Listing& listing, int32_t NUM, int32_t LVL, std::string_view STR, float VALUE, std::string_view STR2) {
    writeNumbered(listing, NUM, LVL, STR, VALUE, STR2, {});
}

// Passes empty texts and a zero value, so it suits messages whose text comes whole from the table.
void ERRPRT(Listing& listing, int32_t NUM, int32_t LVL, MessageDetail detail) {
    writeNumbered(listing, NUM, LVL, {}, 0.0f, {}, detail.text);
}

// Bypasses the table: no blank line goes before it and no follow-up comes after, so LINES grows by
// 1 only.
void listingWarning(Listing& listing, std::string_view text) {
    listing.write(" **  Warning  ** " + std::string(text));
    listing.LINES += 1;
    listing.noteMessage({0, WARNING, std::string(text)});
}

}  // namespace ortolan
