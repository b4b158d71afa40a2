/*
 * Carries one simulate task from its task card to its result tables. The cards fill a local
 * structure, which is printed and then handed to the replications; their tallies are summarised,
 * printed and returned. The other overloads only choose the settings or the worker count and pass
 * them on. A refused card returns nothing, and TaskEnd restores the engine's flags on the way out.
 */
#include "engine/simulation/simult.h"

#include <optional>

#include "engine/core/processors.h"
#include "engine/data/engine.h"
#include "engine/simulation/replications.h"
#include "engine/simulation/result_tables.h"
#include "engine/simulation/simulation_control.h"
#include "engine/simulation/structure_cards.h"
#include "engine/simulation/structure_print.h"
#include "engine/simulation/task_card.h"

namespace ortolan {

namespace {

// Every end of the task, early or not (an exception included), gives PRINT
// back and, once the task card has replaced t and N, marks the store as
// holding no read captures.
class TaskEnd {
public:
    explicit TaskEnd(Engine& e) : e_(e) {}
    ~TaskEnd() {
        e_.io.PRINT = true;
        if (storeReplaced_) e_.captures.CAPRD = false;
    }
    TaskEnd(const TaskEnd&) = delete;
    TaskEnd& operator=(const TaskEnd&) = delete;
    void storeReplaced() { storeReplaced_ = true; }

private:
    Engine& e_;
    bool storeReplaced_ = false;
};

}  // namespace

std::optional<SimulationSummary> SIMULT(Engine& e, int32_t workers) {
    SimulationSettings settings;
    settings.workers = workers;
    return SIMULT(e, settings);
}

std::optional<SimulationSummary> SIMULT(Engine& e, const SimulationSettings& settings) {
    SimulationStructure sc;
    e.io.PRINT = false;
    TaskEnd end(e);

    // A refusal here comes before storeReplaced, so TaskEnd leaves CAPRD as it finds it.
    if (!readSimulationTaskCard(e, sc)) return std::nullopt;
    e.captures.NOCC = sc.t;
    e.captures.NANIM = sc.N;
    end.storeReplaced();

    // Defaults go in before the structure cards are read; set afterwards, they would overwrite the
    // cards' values.
    setDefaultStructure(sc);
    e.captures.DATLBL = makeTitle("");
    if (!readStructureCards(e, sc)) return std::nullopt;

    e.io.NEWCRD = false;
    printSimulationStructure(sc, e.captures.DATLBL, e.results);
    SimulationTallies tallies;
    runReplications(e, sc, tallies, settings);
    SimulationSummary summary = summariseSimulation(sc, tallies, e.captures.DATLBL);
    printResultTables(summary, e.results);
    return summary;
}

std::optional<SimulationSummary> SIMULT(Engine& e) {
    // A worker count below 1 counts as not given.
    return SIMULT(e, e.workers >= 1 ? e.workers : processorsAvailable());
}

}  // namespace ortolan
