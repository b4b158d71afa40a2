/*
 * Closes a run's listing before the results document is built, because a listing that could not be
 * written whole is itself a failure the document must report.
 */
#include "engine/run_end.h"

#include "engine/data/engine.h"
#include "engine/results/results_document.h"
#include "engine/version.h"

namespace ortolan {

FinishedRun finishRun(Engine& engine, const RunResults& results, const RunEnd& end, bool buildDocument) {
    FinishedRun finished{end.reason, nullptr};
    // close() stands first so that it runs after an early end too; the earlier reason then stays.
    if (!engine.listing.close() && !finished.failure) {
        finished.failure = "the listing file '" + engine.LSTFILE + "' could not be written completely";
    }
    if (buildDocument) {
        engine.journal.finish(engine.listing);
        const RunInfo info{PROGRAM_VERSION, engine.INFILE, engine.LSTFILE, !finished.failure, finished.failure};
        finished.document = resultsDocument(engine.journal, results, info);
    }
    return finished;
}

}  // namespace ortolan
