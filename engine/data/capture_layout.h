#pragma once

#include <string>

namespace ortolan {

// The layouts of task read captures. Layouts 1 to 4 are read under a
// record format; the histories and csv layouts hold one capture history
// per record and are read as text.
enum class Layout { XyReduced = 1, NonXy = 2, XyComplete = 3, XMatrix = 4, Histories = 5, Csv = 6 };

inline bool isTextLayout(Layout l) { return l == Layout::Histories || l == Layout::Csv; }

// The layout as the task card names it ("xy reduced" for the default).
inline std::string layoutName(Layout layout) {
    switch (layout) {
        case Layout::NonXy: return "non xy";
        case Layout::XyComplete: return "xy complete";
        case Layout::XMatrix: return "x matrix";
        case Layout::Histories: return "histories";
        case Layout::Csv: return "csv";
        default: return "xy reduced";
    }
}

}  // namespace ortolan
