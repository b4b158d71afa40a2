/*
 * Turns one replicate's outcome with its listing lines, and the data set a simulation ends with,
 * into a run of bytes and back again. Fields are stored in a fixed order without names, so each
 * reader must take exactly what its writer put, in the same order, and a change to one side needs
 * the same change to the other. Flags, bound states, estimator codes and data set sizes are tested
 * as they are read, and a value out of range throws MalformedShard.
 */
#include "engine/simulation/shard_records.h"

#include "engine/core/estimator_descriptions.h"
#include "engine/estimators/estimate.h"

namespace ortolan {

namespace {

constexpr uint8_t kLine = 0;
constexpr uint8_t kPageBreak = 1;

void writeBound(ShardBytesWriter& out, const Bound& bound) {
    out.u8(static_cast<uint8_t>(bound.state));
    out.i32(bound.value);
}

Bound readBound(ShardBytesReader& in) {
    const uint8_t state = in.u8();
    // The test takes notFound as the highest state, so a state numbered above it is refused before
    // the cast.
    if (state > static_cast<uint8_t>(BoundState::notFound)) throw MalformedShard("a bound of an unknown state");
    return {static_cast<BoundState>(state), in.i32()};
}

void writeOptional(ShardBytesWriter& out, const std::optional<float>& value) {
    // An absent value is the flag byte alone, with no float after it.
    out.u8(value ? 1 : 0);
    if (value) out.f32(*value);
}

std::optional<float> readOptional(ShardBytesReader& in) {
    const uint8_t present = in.u8();
    if (present > 1) throw MalformedShard("a flag that is neither 0 nor 1");
    return present == 1 ? std::optional<float>(in.f32()) : std::nullopt;
}

}  // namespace

void writeReplicate(ShardBytesWriter& out, const ReplicateOutcome& outcome, const MemoryResultWriter& lines) {
    out.i32(outcome.MODSEL);
    for (const std::optional<float>& p : outcome.TSTPRB) writeOptional(out, p);
    out.f32(outcome.RMT1);
    out.u8(outcome.estimate ? 1 : 0);
    if (const auto& e = outcome.estimate) {
        out.i32(e->number);
        writeOptional(out, e->nhat);
        writeOptional(out, e->se);
        for (const Interval* interval : {&e->lognormal, &e->profile}) {
            writeBound(out, interval->lower);
            writeBound(out, interval->upper);
        }
    }
    out.u32(static_cast<uint32_t>(lines.entries().size()));
    for (const MemoryResultWriter::Entry& entry : lines.entries()) {
        out.u8(entry.pageBreak ? kPageBreak : kLine);
        if (!entry.pageBreak) out.text(entry.text);
    }
}

void readReplicate(ShardBytesReader& in, ReplicateOutcome& outcome, MemoryResultWriter& lines) {
    // The caller may pass the same outcome for many replicates; the reset keeps an earlier
    // estimate from surviving when this record has none.
    outcome = ReplicateOutcome{};
    outcome.MODSEL = in.i32();
    for (std::optional<float>& p : outcome.TSTPRB) p = readOptional(in);
    outcome.RMT1 = in.f32();
    const uint8_t estimated = in.u8();
    if (estimated > 1) throw MalformedShard("a flag that is neither 0 nor 1");
    if (estimated == 1) {
        const int32_t number = in.i32();
        // Tested before emplace, so no Estimate is built from a code outside 1 to ESTIMATOR_COUNT.
        if (number < 1 || number > ESTIMATOR_COUNT) throw MalformedShard("an estimator code out of its range");
        Estimate& e = outcome.estimate.emplace(number);
        e.nhat = readOptional(in);
        e.se = readOptional(in);
        for (Interval* interval : {&e.lognormal, &e.profile}) {
            interval->lower = readBound(in);
            interval->upper = readBound(in);
        }
    }
    lines.clear();
    const uint32_t count = in.u32();
    for (uint32_t k = 0; k < count; ++k) {
        const uint8_t kind = in.u8();
        if (kind == kPageBreak) {
            lines.page();
        } else if (kind == kLine) {
            lines.line(in.text());
        } else {
            throw MalformedShard("a listing entry of an unknown kind");
        }
    }
}

void writeDataSet(ShardBytesWriter& out, const CaptureStore& store) {
    out.i32(store.NOCC);
    out.i32(store.NANIM);
    out.f32(store.XMAX);
    out.f32(store.YMAX);
    out.u8(store.CAPRD ? 1 : 0);
    // Cells run from 1 as one flat sequence: 3 animals on 5 occasions give 15 X values, then 15 Y
    // values.
    const int32_t cells = store.NANIM * store.NOCC;
    for (int32_t k = 1; k <= cells; ++k) out.f32(store.XCAP(k));
    for (int32_t k = 1; k <= cells; ++k) out.f32(store.YCAP(k));
}

void readDataSet(ShardBytesReader& in, CaptureStore& store) {
    const int32_t NOCC = in.i32();
    const int32_t NANIM = in.i32();
    // The product comes last, so it is formed only from counts already within their own limits.
    // Zero passes and means no cells. Nothing in the store has changed when this throws.
    if (NOCC < 0 || NANIM < 0 || NOCC > MAX_OCCASIONS || NANIM > MAX_ANIMALS || NOCC * NANIM > MAX_CELLS) {
        throw MalformedShard("a data set larger than the capture store");
    }
    store.NOCC = NOCC;
    store.NANIM = NANIM;
    store.XMAX = in.f32();
    store.YMAX = in.f32();
    const uint8_t read = in.u8();
    if (read > 1) throw MalformedShard("a flag that is neither 0 nor 1");
    store.CAPRD = read == 1;
    const int32_t cells = NANIM * NOCC;
    for (int32_t k = 1; k <= cells; ++k) store.XCAP(k) = in.f32();
    for (int32_t k = 1; k <= cells; ++k) store.YCAP(k) = in.f32();
}

}  // namespace ortolan
