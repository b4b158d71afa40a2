/*
 * Binds a HypothesisContext to the engine's own members by reference, so the engine must outlive
 * it.
 */
#include "engine/hypothesis/hypothesis_context.h"

#include "engine/data/engine.h"

namespace ortolan {

HypothesisContext hypothesisContext(Engine& engine) {
    return {engine.stats, engine.captures, engine.io, engine.results, engine.MODSEL, engine.TSTPRB};
}

}  // namespace ortolan
