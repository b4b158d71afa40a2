#pragma once

// Running task read captures on a deck held in memory, and looking at what
// it read: the capture store's rows and identifiers, the listing's text.

#include <string>
#include <vector>

#include "engine/core/gettsk.h"
#include "engine/core/strprt.h"
#include "engine/data/engine.h"
#include "engine/data/readri.h"
#include "support/session_fixture.h"

namespace ortolan::testing {

using TestEngine = TestSessionOf<Engine>;
using Strings = std::vector<std::string>;

// Reads the deck's first card as the task card and runs the task on it.
inline std::optional<CaptureSummary> readCaptures(TestEngine& t) {
    GETTSK(t.session);
    STRPRT(t.session);
    return READRI(t.session);
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

inline bool contains(const std::vector<std::string>& lines, const std::string& text) {
    return joined(lines).find(text) != std::string::npos;
}

inline std::string idOf(const Engine& e, int animal) {
    const AnimalId& id = e.captures.ANIMID(animal);
    return std::string(id.begin(), id.end());
}

// The rows of the store as 0/1 strings, one per animal.
inline Strings rows(const Engine& e) {
    Strings out;
    for (int k = 1; k <= e.captures.NANIM; ++k) {
        std::string row;
        for (int j = 1; j <= e.captures.NOCC; ++j) row += e.captures.x(k, j) == 1.0f ? '1' : '0';
        out.push_back(row);
    }
    return out;
}

}  // namespace ortolan::testing
