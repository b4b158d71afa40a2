/*
 * Turns each replicate into a CSV line and gathers the lines in a buffer, so the sink gets few
 * large writes. The header is queued at construction and row flushes when the buffer is large
 * enough. The owner must call flush after the last row, because the destructor hands nothing on.
 */
#include "engine/simulation/replicate_rows.h"

#include <charconv>
#include <cmath>

#include "engine/hypothesis/model_choice.h"

namespace ortolan {

namespace {

// Compared after a whole row is appended, so the buffer can run slightly past 65536 bytes and each
// write ends at a row's end.
constexpr size_t kFlushAt = 1 << 16;

void number(std::string& to, float value) {
    if (std::isnan(value)) {
        to += "NaN";
    } else if (std::isinf(value)) {
        to += value > 0 ? "Inf" : "-Inf";
    } else {
        char text[32];
        const auto written = std::to_chars(text, text + sizeof text, value);
        to.append(text, written.ptr);
    }
}

void modelColumn(std::string& to, int32_t model) {
    if (model < 1 || model > MODEL_COUNT) return;
    const std::string_view name = modelName(model);
    const size_t first = name.find_first_not_of(' ');
    to += name.substr(first, name.find_last_not_of(' ') - first + 1);
}

}  // namespace

ReplicateRows::ReplicateRows(ByteSink& sink) : sink_(sink) {
    buffer_ += REPLICATE_COLUMNS;
    buffer_ += '\n';
}

ReplicateRows::~ReplicateRows() = default;

void ReplicateRows::row(int32_t task, int64_t replicate, const SimulationStructure& sc, const ReplicateOutcome& outcome,
                        const ReplicateRecord& record) {
    std::string& b = buffer_;
    b += std::to_string(task);
    b += ',';
    b += std::to_string(replicate);
    b += ',';
    if (outcome.estimate) b += outcome.estimate->code;
    b += ',';
    modelColumn(b, record.model);
    // Each comma is written whether or not a value follows, which keeps every row at 17 columns.
    for (const float value : {record.NHAT, record.SE, record.LOW, record.UPP}) {
        b += ',';
        if (record.estimated) number(b, value);
    }
    b += ',';
    if (record.estimated) b += record.covered ? "TRUE" : "FALSE";
    // Element 0 is the closure test, 1..7 the model-selection tests.
    for (const std::optional<float>& p : outcome.TSTPRB) {
        b += ',';
        // The IEST check is needed because resolveCarried fills every probability, with 0 if no
        // test ever ran, even for a single estimator.
        if (sc.IEST == IEST_APPROPRIATE && p) number(b, *p);
    }
    b += '\n';
    if (b.size() >= kFlushAt) flush();
}

void ReplicateRows::flush() {
    if (!buffer_.empty()) sink_.write(buffer_);
    buffer_.clear();
}

}  // namespace ortolan
