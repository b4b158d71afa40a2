/*
 * Checks how estimator names on a task card become a set of flags numbered 1 to 10. A test puts
 * the text in the session's CARD, calls FINDET with the model selection result, then looks at the
 * flags with their summary bool and at the messages left in the listing. Card and listing both
 * live in the session, so each FINDET call gets a new one.
 */
#include "engine/core/findet.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/session_fixture.h"

namespace ortolan {
namespace {

// Starts from a default Card so that nothing of an earlier card remains behind a shorter text. The
// copy has no length check: the text must fit in CARD.text.
void setCard(Session& s, const std::string& text) {
    s.CARD = Card();
    for (size_t k = 0; k < text.size(); ++k) s.CARD.text[k] = text[k];
}

// Codes selected, as a list of code numbers.
std::vector<int> selected(const std::array<bool, ESTIMATOR_COUNT>& est) {
    std::vector<int> out;
    for (int i = 0; i < ESTIMATOR_COUNT; ++i) {
        // Index 0 is code 1. Codes come out in rising order whatever their order on the card, so
        // the expected lists must ascend: flags at 0, 1 and 4 give {1, 2, 5}.
        if (est[i]) out.push_back(i + 1);
    }
    return out;
}

TEST(Findet, SelectsEstimatorsByCode) {
    struct Case {
        std::string card;
        int modsel;
        std::vector<int> codes;
        std::string message;
    };
    const Case cases[] = {
        {"task population estimate null", 0, {1}, ""},
        {"task population estimate null jack darr", 0, {1, 2, 5}, ""},
        {"task population estimate mth-chao mtb-burnham mbh-pollock", 0, {6, 7, 10}, ""},
        {"task population estimate mt-chao mh-chao zippin removal", 0, {3, 4, 8, 9}, ""},
        {"task population estimate all", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, ""},
        {"task population estimate appr", 2, {2}, ""},
        {"task population estimate appr null", 2, {1, 2}, ""},
        {"task population estimate appr all", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, ""},  // "all " wins
        {"task population estimate appr", 8, {}, "Appropriate model has been selected,"},
        {"task population estimate appr", 0, {}, "Task model selection has not been run"},
        {"task population estimate", 0, {}, "Population estimator was not specified."},
    };
    for (const auto& c : cases) {
        testing::TestSession t;
        setCard(t.session, c.card);
        std::array<bool, ESTIMATOR_COUNT> est{};
        bool any = false;
        FINDET(t.session, c.modsel, est, any);
        EXPECT_EQ(selected(est), c.codes) << c.card;
        EXPECT_EQ(any, !c.codes.empty()) << c.card;
        std::string listing;
        for (const auto& line : t.listingLines()) listing += line + "\n";
        if (c.message.empty()) {
            EXPECT_EQ(listing, "") << c.card;
        } else {
            // Only a part of the listing is compared, so other messages may stand beside this one.
            EXPECT_NE(listing.find(c.message), std::string::npos) << c.card << "\n" << listing;
        }
    }
}

TEST(Findet, ApprWithoutModelSelectionAlsoReportsNoEstimator) {
    testing::TestSession t;
    setCard(t.session, "task population estimate appr");
    std::array<bool, ESTIMATOR_COUNT> est{};
    bool any = true;
    FINDET(t.session, MODSEL_NONE, est, any);
    const auto lines = t.listingLines();
    // Message 11 (error, processing goes on) and then message 8.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], " ***  ERROR  *** Task model selection has not been run");
    EXPECT_EQ(lines[3], "                  Processing will be attempted.");
    EXPECT_EQ(lines[5], " ***  ERROR  *** Population estimator was not specified.");
    EXPECT_EQ(lines[6], "                  Scanning for a new task card.");
}

}  // namespace
}  // namespace ortolan
