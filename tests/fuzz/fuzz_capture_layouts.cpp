// Fuzzes the histories and csv layouts of task read captures. The first
// byte chooses the layout (bit 0: csv), whether the task card gives
// occasions= (bits 1-5: t = value % 20, none when 0) and, for histories,
// group= (bits 6-7: 1 to 4), for csv the covariates= (bits 6-7: none, w,
// w and sex, 'body weight'); the bytes after it are the records. They are
// read twice: by the layout's reader on its own, which must hand out only
// histories of t characters 0 and 1, frequencies >= 0 and one finite value
// per covariate, and in-line by the whole task, after which the capture
// store must hold within its limits one row of 0 and 1 per animal under
// identifiers that are unique, each animal with a value of each covariate.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/early_end.h"
#include "engine/core/gettsk.h"
#include "engine/data/engine.h"
#include "engine/data/history_readers.h"
#include "engine/data/readri.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The covariates= of bits 6-7 of the first byte, for csv: as the card
// gives them, and as the reader takes them.
const std::vector<std::string> COVARIATE_CARDS = {"", " covariates=w", " covariates=w,sex",
                                                  " covariates='body weight'"};
const std::vector<std::vector<std::string>> COVARIATE_NAMES = {{}, {"w"}, {"w", "sex"}, {"body weight"}};

void readOnItsOwn(bool csv, int32_t t, int32_t group, std::string_view records) {
    using ortolan::HistoryRead;
    ortolan::VectorRecordSource source(linesOf(records));
    const std::vector<std::string>& names = COVARIATE_NAMES[csv ? group - 1 : 0];
    const auto reader =
        csv ? ortolan::makeCsvReader(source, t, {}, names) : ortolan::makeHistoriesReader(source, t, group);
    for (;;) {
        const HistoryRead r = reader->next();
        if (r.status != HistoryRead::Status::Record) {
            check(r.status == HistoryRead::Status::End || !r.error.message.empty());
            return;
        }
        const int32_t occasions = reader->occasions();
        check(occasions >= 2 && occasions <= ortolan::MAX_OCCASIONS && (t == 0 || occasions == t));
        check(r.animal.history.size() == static_cast<size_t>(occasions));
        check(r.animal.history.find_first_not_of("01") == std::string::npos);
        check(r.animal.frequency >= 0);
        check(r.animal.covariates.size() == names.size());
        for (double v : r.animal.covariates) check(std::isfinite(v));
    }
}

void readAsTask(const std::string& deck) {
    ortolan::Engine e;
    std::FILE* sink = std::fopen("/dev/null", "w");
    e.listing.attach(sink);
    int error = 0;
    e.results.open(error);
    e.deck.openText(deck);
    ortolan::GETTSK(e);
    try {
        ortolan::READRI(e);
        const ortolan::CaptureStore& s = e.captures;
        check(s.NANIM >= 0 && s.NANIM <= ortolan::MAX_ANIMALS && s.NANIM * s.NOCC <= ortolan::MAX_CELLS);
        check(s.CAPRD == (s.NANIM > 0));
        check(s.covariateValues.size() == static_cast<size_t>(s.NANIM) * s.covariateNames.size());
        std::set<ortolan::AnimalId> ids;
        for (int32_t k = 1; k <= s.NANIM; ++k) {
            check(ids.insert(s.ANIMID(k)).second);
            for (int32_t j = 1; j <= s.NOCC; ++j) {
                check(s.x(k, j) == 0.0f || s.x(k, j) == 1.0f);
                check(s.x(k, j) == s.y(k, j));
            }
        }
    } catch (const ortolan::EarlyEnd&) {
        // A record that cannot be read, or the store's limits: the run ends.
    }
    e.listing.close();
    std::fclose(sink);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool csv = (data[0] & 1) != 0;
    const int32_t t = ((data[0] >> 1) & 31) % 20;
    const int32_t group = ((data[0] >> 6) & 3) + 1;
    const std::string_view records(reinterpret_cast<const char*>(data) + 1, size - 1);

    if (t == 0 || (t >= 2 && t <= ortolan::MAX_OCCASIONS)) readOnItsOwn(csv, t, group, records);

    std::string card = std::string("task read captures ") + (csv ? "csv" : "histories");
    if (t != 0) card += " occasions=" + std::to_string(t);
    card += csv ? COVARIATE_CARDS[group - 1] : " group=" + std::to_string(group);
    readAsTask(card + "\nread input\n" + std::string(records));
    return 0;
}
