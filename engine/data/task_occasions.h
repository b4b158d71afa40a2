#pragma once

namespace ortolan {

struct Engine;

// The occasions a task card asks for: all occasions of the capture data,
// or the list that follows "occasions=" on the card. Leaves the list in the
// engine's occasion list.
void selectTaskOccasions(Engine& engine);

}  // namespace ortolan
