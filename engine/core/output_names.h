#pragma once

#include <optional>
#include <span>
#include <string>

namespace ortolan {

struct Session;

// What the run writes must not overwrite what it reads, nor one output
// another: the listing (none in a shard run) and every output of
// OUTPUT_OPTIONS named are checked against the deck, against the
// capture-data files the deck reads (as far as they are known before the
// run), against the shard files a merge reads and the file that lists them,
// and against each other, before any file is created or emptied. Returns the reason
// of the first clash, e.g. "the report 'r.json' is the results document
// 'r.json'; both were left untouched".
std::optional<std::string> checkOutputNames(const Session& session, std::span<const std::string> dataFiles);

// Whether a capture-data file that a task is about to read is one of the
// run's outputs; the reason when it is. The check of the names before the
// run finds most such clashes; this one, made when the file is opened,
// finds the rest (a deck read from a pipe, a name the deck makes up).
std::optional<std::string> dataFileIsAnOutput(const Session& session, const std::string& dataFile);

}  // namespace ortolan
