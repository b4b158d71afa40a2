#pragma once

// An analysis asked for by a program that runs the engine in memory (the R
// package): the capture data as rows held in memory and the tasks to run on
// them with their settings, as values rather than as deck text. The engine
// checks the request and runs it as it runs a deck: each task is handed to
// its routine as the card the engine writes for it, so a request and the
// deck of the same cards give the same listing and the same results.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/data/capture_rows.h"

namespace ortolan {

class StopRequest;

// Task population estimate: the estimator codes ("null", "darr", ...,
// "all", "appr"; "appr" runs model selection first) on the occasions
// listed (all when none).
struct EstimateTask {
    std::vector<std::string> estimators;
    std::vector<int32_t> occasions;
};
struct SelectionTask {
    std::vector<int32_t> occasions;
};
struct ClosureTask {
    std::vector<int32_t> occasions;
};
// Task likelihood models: the models named (their names in the card
// language: "M0", "Mh2", "p(sex+weight)", ...; none for the default table).
struct ModelsTask {
    std::vector<std::string> models;
    std::vector<int32_t> occasions;
};
using AnalysisTask = std::variant<EstimateTask, SelectionTask, ClosureTask, ModelsTask>;

struct AnalysisRequest {
    CaptureRows captures;
    std::vector<AnalysisTask> tasks;
    bool verbose = false;               // the general information pages first
    int32_t workers = 0;                // workers of a simulation or a fit; 0: one per processor
    const StopRequest* stop = nullptr;  // the caller's request to end the run early
};

// A request the engine cannot run as it stands: the reason, naming what is
// wrong ("unknown estimator code \"nul\"; the codes are ...").
class RequestRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The task cards of a request, one logical card per task (continued with
// "&" where the words do not fit one line of 80 columns), each ended by a
// line end, after the card that reads the rows. Refuses estimator codes
// that are none of the table's, occasion numbers outside 1..t or listed
// twice, fewer than two occasions, and a card too long for three lines.
std::string taskCardsOf(const AnalysisRequest& request);

// The card of the read of the rows ("task read captures histories
// occasions=5").
std::string readCapturesCardOf(const CaptureRows& rows);

}  // namespace ortolan
