// Fuzzes the card reader and the value scanner: arbitrary bytes as a deck,
// read card by card with GETTSK and FREE, every card scanned with FREE1,
// DECODE, FVALUE and FINDET.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/copy.h"
#include "engine/core/findet.h"
#include "engine/core/freewk.h"
#include "engine/core/fvalue.h"
#include "engine/core/gettsk.h"
#include "engine/core/keywords.h"
#include "engine/core/session.h"
#include "engine/core/strprt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ortolan;
    Session s;
    std::FILE* sink = std::fopen("/dev/null", "w");
    s.listing.attach(sink);
    int error = 0;
    s.results.open(error);
    s.deck.openText(std::string(reinterpret_cast<const char*>(data), size));

    std::array<float, 120> x{};
    std::array<char, 80> text{};
    int32_t n = 0, len = 0;
    bool ok = false;
    bool handedBack = false;
    for (GETTSK(s); !s.io.EOF_; GETTSK(s)) {
        STRPRT(s);
        int32_t icol = 1;
        FREE1(s.CARD, text, x, n, len, icol, ok);
        icol = 1 + static_cast<unsigned char>(s.CARD(2)) % 240;
        DECODE(s.CARD, text, x, n, len, icol, ok);
        for (int k : {31, 34, 40, 41, 42}) FVALUE(s, keyword(k), 1.0f, text);
        std::array<bool, ESTIMATOR_COUNT> est{};
        bool any = false;
        FINDET(s, static_cast<unsigned char>(s.CARD(1)) % 10, est, any);
        if (s.CARD(3) == 'f') FREE(s, text, x, n, len, ok);
        handedBack = !handedBack && s.CARD(4) == 'n';
        if (handedBack) s.io.NEWCRD = false;  // hand the card back once
    }
    COPY(s);
    s.listing.close();
    std::fclose(sink);
    return 0;
}
