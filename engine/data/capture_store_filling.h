#pragma once

// What every layout of task read captures does to the capture store: new
// animals within the store's limits, the duplicate message, the dimension
// stop that ends the run when the limits are exceeded, and the animals
// read without any capture.

#include <cstdint>
#include <string>

#include "engine/data/capture_store.h"

namespace ortolan {

struct Engine;
class Listing;

// The number of the animal with this identifier, 0 when there is none.
int32_t findAnimal(const CaptureStore& store, const AnimalId& id);

// Whether the store holds so many animals on so many occasions.
bool fitsStore(int64_t animals, int32_t occasions);

// Adds an animal with this identifier and returns its number; the store
// must have room for it (fitsStore).
int32_t addAnimal(CaptureStore& store, const AnimalId& id);

// The message for record `record`, whose identifier record `firstRecord`
// gave before.
void reportDuplicate(Listing& listing, const AnimalId& id, int32_t record, int32_t firstRecord);

// What passed the store's limits: the animals read from `source` (named as
// "the file 'grid.csv'" or "the in-line data") on `occasions` occasions.
// When `whole`, they are all the animals of the source; otherwise the run
// stopped at record `record`, which gave the last of them.
struct StoreOverflow {
    std::string source;
    int64_t animals = 0;
    int32_t occasions = 0;
    bool whole = false;
    int32_t record = 0;
};

// Writes the dimension message and what passed the limits, moves the
// results into the listing and ends the run.
[[noreturn]] void dimensionStop(Engine& e, const StoreOverflow& overflow);

// The animals of the store with no capture: no positive x or y on any
// occasion.
int32_t animalsWithoutCapture(const CaptureStore& store);

}  // namespace ortolan
