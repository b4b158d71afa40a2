#pragma once

// Identifiers for animals read from records that may stand for several
// animals (a frequency) or carry no identifier. A record of one animal
// keeps its own identifier; the animals of a record with a frequency above
// 1 are numbered after it ("hare12.1", "hare12.2", ...), and a record
// without one is named after its record number ("r7", or "r7.1", "r7.2",
// ...). Identifiers keep the last characters of a text too long for the
// store's 10, as a character field of a record format does. A number that
// would repeat an identifier already in use, or one that another record
// gives, is passed over, so that every identifier is unique.

#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "engine/data/capture_store.h"

namespace ortolan {

// A text as an identifier: blank padded, or its last 10 characters.
AnimalId storedIdentifier(std::string_view text);

// The text before a suffix, so that both fit into an identifier: the text
// keeps its last characters.
AnimalId joinedIdentifier(std::string_view text, std::string_view suffix);

class AnimalIdentifiers {
public:
    // Every identifier that records give themselves, so that no made-up
    // identifier takes one of them.
    explicit AnimalIdentifiers(std::set<AnimalId> given) : taken_(std::move(given)) {}

    // The identifiers of the animals of one record: its identifier (none
    // when the record gives none), its number and its frequency (>= 1).
    std::vector<AnimalId> forRecord(const std::optional<AnimalId>& id, std::string_view idText, int32_t record,
                                    int64_t frequency);

private:
    std::set<AnimalId> taken_;
};

}  // namespace ortolan
