#pragma once

// What every layout of task read captures does to the capture store: new
// animals within the store's limits, the duplicate message, and the
// dimension stop that ends the run when the limits are exceeded.

#include <cstdint>

#include "engine/data/capture_store.h"

namespace ortolan {

struct Engine;
class Listing;

// The number of the animal with this identifier, 0 when there is none.
int32_t findAnimal(const CaptureStore& store, const AnimalId& id);

// Adds an animal with this identifier and returns its number; more than
// MAX_ANIMALS animals stop the run.
int32_t addAnimal(Engine& e, const AnimalId& id);

// The message for a record whose identifier an earlier record had.
void reportDuplicate(Listing& listing, const AnimalId& id);

// Writes the dimension message, moves the results into the listing and
// ends the run.
[[noreturn]] void dimensionStop(Engine& e);

}  // namespace ortolan
