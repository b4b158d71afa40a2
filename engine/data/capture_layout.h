#pragma once

namespace ortolan {

// The layouts of task read captures. Layouts 1 to 4 are read under a
// record format; the histories and csv layouts hold one capture history
// per record and are read as text.
enum class Layout { XyReduced = 1, NonXy = 2, XyComplete = 3, XMatrix = 4, Histories = 5, Csv = 6 };

inline bool isTextLayout(Layout l) { return l == Layout::Histories || l == Layout::Csv; }

}  // namespace ortolan
