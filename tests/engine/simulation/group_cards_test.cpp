/*
 * Runs simulation cards through readGroupCard and readTimeCard and compares the messages, the
 * ended flag and the stored records with tables of expected results. A group card splits N animals
 * into groups, each a count followed by a fixed probability or a beta(alpha,beta,L,U) term, while
 * a time card gives one such term per occasion. Each test builds a card from text, finds the
 * column after its key and passes that column to the reader, which fills arrays owned by the test.
 * Those arrays are also input: a plain group leaves alpha and beta as it finds them, so their
 * contents before the call matter.
 */
#include "engine/simulation/group_cards.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/text_search.h"
#include "support/card_of.h"

namespace ortolan {
namespace {

using testing::cardOf;

// Gives the column just past the key, where the readers start: a key of 5 characters found at
// column 1 gives 6. The key must be on the card, as a failed search is not checked.
int32_t after(const Card& card, std::string_view key) {
    return MINDEX(card.view(), 1, Card::WIDTH, key) + static_cast<int32_t>(key.size());
}

struct Group {
    int32_t n;
    BetaRecord record;
};

// Exact comparison is intended: the bounds read from the card must be the same floats as the
// literals in the tables.
bool operator==(const BetaRecord& a, const BetaRecord& b) {
    return a.alpha == b.alpha && a.beta == b.beta && a.L == b.L && a.U == b.U;
}

// The messages are compared in order. An accepted card with no groups listed has only its messages
// and ended flag checked, as in the ten-group beta case.
struct GroupCase {
    std::string card;
    int32_t N;
    std::vector<int32_t> messages;
    bool ended;
    std::vector<Group> groups;  // checked when the card was used
};

TEST(GroupCards, PlainAndBetaForms) {
    const BetaRecord one{};
    const std::vector<GroupCase> cases = {
        {"heterogeneity= 200 0.2 200 0.4", 400, {}, false, {{200, {1, 1, 0.2f, 0.2f}}, {200, {1, 1, 0.4f, 0.4f}}}},
        {"heterogeneity= 200 0.2 100 0.4", 400, {6}, true, {}},
        {"heterogeneity= 400 beta(1.5,2.5,0.15,0.35)", 400, {}, false, {{400, {1.5f, 2.5f, 0.15f, 0.35f}}}},
        // Counts are truncated; separators may be blanks, commas or "&".
        {"heterogeneity=,399.7 0.5 & 0.9 0.25", 400, {6}, true, {}},
        {"heterogeneity=,399.9 0.5 & 1.2 0.25", 400, {}, false, {{399, {1, 1, 0.5f, 0.5f}}, {1, {1, 1, 0.25f, 0.25f}}}},
        // Both forms on one beta card; each ")" closes its own group.
        {"behavior= 100 0.3, 200 beta( 2 , 3 , 0.1 , 0.6 ) 100 beta(1,1,0,1)",
         400,
         {},
         false,
         {{100, {1, 1, 0.3f, 0.3f}}, {200, {2, 3, 0.1f, 0.6f}}, {100, {1, 1, 0.0f, 1.0f}}}},
        // An odd count: message 4, but the card is still used.
        {"heterogeneity= 400 0.2 5", 400, {4}, false, {{400, {1, 1, 0.2f, 0.2f}}}},
        // More than 20 numbers: message 5 (after message 4 for an odd count).
        {"heterogeneity= 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1", 11, {4, 5}, true, {}},
        {"heterogeneity= 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1", 11, {5}, true, {}},
        // An eleventh group in the beta form.
        {"heterogeneity= 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 beta(1,1,0,1)", 11, {5}, true, {}},
        {"heterogeneity= 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 .1 1 beta(1,1,0,1)", 10, {}, false, {}},
        // What cannot be read in the beta form.
        {"heterogeneity= 400 beta(1,1,0,1", 400, {4}, true, {}},
        {"heterogeneity= 400 beta(1,x,0,1)", 400, {4}, true, {}},
        {"heterogeneity= 200 beta(1,1,0,1) 200", 400, {4}, true, {}},
        {"heterogeneity= beta(1,1,0,1)", 400, {4}, true, {}},
        // A scan failure in the plain form.
        {"heterogeneity= 400 'oops", 400, {4}, true, {}},
        // No numbers at all: no group, and 0 animals is not N.
        {"heterogeneity=", 400, {6}, true, {}},
    };
    for (const GroupCase& c : cases) {
        const Card card = cardOf(c.card);
        // rfind from position 0 matches only at the start of the text, so this is a prefix test.
        const std::string_view key = c.card.rfind("behavior=", 0) == 0 ? "behavior=" : "heterogeneity=";
        // No card can give -1 groups, so a reader that leaves NG unset fails the count check
        // below.
        int32_t NG = -1;
        Array1<int32_t, SIM_MAX_GROUPS> NS;
        Array1<BetaRecord, SIM_MAX_GROUPS> PAR;
        // Plain groups keep the shapes already in PAR, so the expected alpha and beta of 1 come
        // from this fill.
        PAR.fill(one);
        const CardReading r = readGroupCard(card, after(card, key), c.N, NG, NS, PAR);
        EXPECT_EQ(r.messages, c.messages) << c.card;
        EXPECT_EQ(r.ended, c.ended) << c.card;
        if (c.ended || c.groups.empty()) continue;
        // Must stop the test on a mismatch, since the loop runs to NG and would index past the end
        // of c.groups.
        ASSERT_EQ(NG, static_cast<int32_t>(c.groups.size())) << c.card;
        for (int32_t g = 1; g <= NG; ++g) {
            EXPECT_EQ(NS(g), c.groups[g - 1].n) << c.card << " group " << g;
            EXPECT_TRUE(PAR(g) == c.groups[g - 1].record) << c.card << " group " << g;
        }
    }
}

// A plain card sets only the bounds: alpha and beta keep what an earlier
// card gave them.
TEST(GroupCards, PlainFormKeepsEarlierShapes) {
    // 250 + 150 = 400 matches the N passed below; another total would end the card with message 6.
    const Card card = cardOf("heterogeneity= 250 0.3 150 0.6");
    int32_t NG = 0;
    Array1<int32_t, SIM_MAX_GROUPS> NS;
    Array1<BetaRecord, SIM_MAX_GROUPS> PAR;
    PAR(1) = {1.5f, 2.5f, 0.15f, 0.35f};
    // The bounds start at 1.0, so finding 0.6 afterwards shows that the card replaced them.
    PAR(2) = {1.0f, 1.0f, 1.0f, 1.0f};
    const CardReading r = readGroupCard(card, after(card, "heterogeneity="), 400, NG, NS, PAR);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_TRUE(PAR(1) == (BetaRecord{1.5f, 2.5f, 0.3f, 0.3f}));
    EXPECT_TRUE(PAR(2) == (BetaRecord{1.0f, 1.0f, 0.6f, 0.6f}));
}

// A time card needs exactly t terms, and a beta term counts as one: with t = 3, two or four terms
// give message 6.
TEST(GroupCards, TimeCards) {
    struct Case {
        std::string card;
        int32_t t;
        std::vector<int32_t> messages;
        std::vector<BetaRecord> records;
    };
    const std::vector<Case> cases = {
        {"time= 0.5 0.6 0.7", 3, {}, {{1, 1, 0.5f, 0.5f}, {1, 1, 0.6f, 0.6f}, {1, 1, 0.7f, 0.7f}}},
        {"time= 0.5 0.6", 3, {6}, {}},
        {"time= 0.5 0.6 0.7 0.8", 3, {6}, {}},
        {"time= 0.5 beta(1,2,0,1) 0.7", 3, {}, {{1, 1, 0.5f, 0.5f}, {1, 2, 0, 1}, {1, 1, 0.7f, 0.7f}}},
        {"time= 0.5 beta(1,2,0,1)", 3, {6}, {}},
        {"time= 0.5 beta(1,2,0 1", 3, {4}, {}},
        {"time= 0.5 'x' 0.7", 3, {6}, {}},
    };
    for (const Case& c : cases) {
        const Card card = cardOf(c.card);
        Array1<BetaRecord, SIM_MAX_OCCASIONS> TPAR;
        const CardReading r = readTimeCard(card, after(card, "time="), c.t, TPAR);
        EXPECT_EQ(r.messages, c.messages) << c.card;
        // In these cases any message ends a time card, unlike a group card, which survives message
        // 4 for an odd count.
        EXPECT_EQ(r.ended, !c.messages.empty()) << c.card;
        for (size_t j = 0; j < c.records.size(); ++j) {
            EXPECT_TRUE(TPAR(static_cast<int>(j) + 1) == c.records[j]) << c.card << " occasion " << j + 1;
        }
    }
}

}  // namespace
}  // namespace ortolan
