// Fuzzes the record-format parser and reader. The first byte gives the
// number of values per list (0 to 200), the rest up to the first newline is
// the format text, and the lines after it are the records. Up to 50 lists
// are read. Checks that a parsed format's normal form parses to the same
// items and reads exactly the same, and that every result is consistent.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/record_format.h"

namespace {

constexpr int MAX_LISTS = 50;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

struct Outcome {
    ortolan::RecordRead read;
    ortolan::AnimalId id;
    std::vector<float> values;
};

std::vector<Outcome> readAll(const ortolan::RecordFormat& format, const std::vector<std::string>& records,
                             size_t count) {
    using ortolan::RecordRead;
    ortolan::VectorRecordSource source(records);
    std::vector<Outcome> out;
    for (int k = 0; k < MAX_LISTS; ++k) {
        Outcome o{{}, {}, std::vector<float>(count, 0.0f)};
        o.id.fill('#');
        o.read = ortolan::readRecord(format, source, o.id, o.values);
        const RecordRead& r = o.read;
        check(r.record >= 0 && r.record <= source.recordsTaken());
        check((r.status == RecordRead::Status::Ok) == r.message.empty());
        if (r.firstColumn > 0) {
            check(r.firstColumn <= r.lastColumn);
            check(r.field.size() == static_cast<size_t>(r.lastColumn - r.firstColumn) + 1 || r.lastColumn == INT32_MAX);
        }
        const bool ok = r.status == RecordRead::Status::Ok;
        out.push_back(std::move(o));
        if (!ok) break;
    }
    return out;
}

bool same(const std::vector<Outcome>& a, const std::vector<Outcome>& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        const auto& x = a[k].read;
        const auto& y = b[k].read;
        if (x.status != y.status || x.record != y.record || x.firstColumn != y.firstColumn ||
            x.lastColumn != y.lastColumn || x.field != y.field || x.message != y.message || a[k].id != b[k].id ||
            a[k].values.size() != b[k].values.size())
            return false;
        // Bit for bit, so that not-a-number and the sign of zero count.
        for (size_t j = 0; j < a[k].values.size(); ++j)
            if (std::memcmp(&a[k].values[j], &b[k].values[j], sizeof(float)) != 0) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t count = data[0] % 201;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t newline = rest.find('\n');
    const std::string_view text = rest.substr(0, newline);
    std::vector<std::string> records;
    if (newline != std::string_view::npos) {
        std::string_view lines = rest.substr(newline + 1);
        while (!lines.empty()) {
            const size_t end = lines.find('\n');
            records.emplace_back(lines.substr(0, end));
            if (end == std::string_view::npos) break;
            lines.remove_prefix(end + 1);
        }
    }

    std::string error;
    const auto format = ortolan::RecordFormat::parse(text, error);
    if (!format) {
        check(!error.empty());
        return 0;
    }
    check(error.empty());
    std::string again;
    const auto normal = ortolan::RecordFormat::parse(format->normalForm(), again);
    check(normal.has_value());
    check(normal->normalForm() == format->normalForm());
    check(same(readAll(*format, records, count), readAll(*normal, records, count)));
    return 0;
}
