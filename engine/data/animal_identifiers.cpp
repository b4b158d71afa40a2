/*
 * Makes fixed-width identifiers and gives each record as many as its frequency asks for. Made-up
 * ones are tested against taken_, which grows with each of them, so that later records avoid those
 * of earlier ones.
 */
#include "engine/data/animal_identifiers.h"

#include <algorithm>
#include <string>

namespace ortolan {

AnimalId storedIdentifier(std::string_view text) { return joinedIdentifier(text, ""); }

AnimalId joinedIdentifier(std::string_view text, std::string_view suffix) {
    AnimalId id;
    id.fill(' ');
    suffix = suffix.substr(0, std::min(suffix.size(), id.size()));
    const size_t room = id.size() - suffix.size();
    // The front is cut because the end usually tells animals apart: "longhare1234" with ".1" has
    // room for 8 characters and becomes "hare1234.1".
    if (text.size() > room) text.remove_prefix(text.size() - room);
    std::copy(text.begin(), text.end(), id.begin());
    std::copy(suffix.begin(), suffix.end(), id.begin() + static_cast<std::ptrdiff_t>(text.size()));
    return id;
}

std::vector<AnimalId> AnimalIdentifiers::forRecord(const std::optional<AnimalId>& id, std::string_view idText,
                                                   int32_t record, int64_t frequency) {
    std::vector<AnimalId> out;
    if (id && frequency == 1) {
        out.push_back(*id);
        return out;
    }
    const std::string base = id ? std::string(idText) : "r" + std::to_string(record);
    if (!id && frequency == 1) {
        const AnimalId plain = storedIdentifier(base);
        if (taken_.insert(plain).second) {
            out.push_back(plain);
            return out;
        }
    }
    // The number advances even when an identifier is taken: with "hare12.1" in use, a frequency of
    // 2 gives "hare12.2" and "hare12.3".
    for (int64_t number = 1; static_cast<int64_t>(out.size()) < frequency; ++number) {
        const AnimalId made = joinedIdentifier(base, "." + std::to_string(number));
        if (taken_.insert(made).second) out.push_back(made);
    }
    return out;
}

}  // namespace ortolan
