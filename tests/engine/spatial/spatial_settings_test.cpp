/*
 * Checks how parseSpatialCard turns the text of a task card into SpatialSettings. One test reads a
 * card that gives all the settings and a card that gives only the two file names, which shows the
 * defaults; the other feeds it cards it must refuse with a SpatialDataError. cardOf makes the card
 * from the text in each case.
 */
#include "engine/spatial/spatial_settings.h"

#include <gtest/gtest.h>

#include "engine/spatial/spatial_data_error.h"
#include "tests/support/card_of.h"

namespace ortolan {
namespace {

using testing::cardOf;

TEST(SpatialSettings, TheCardGivesEverySetting) {
    // Each value differs from its default, so a keyword that was ignored would show. The keywords
    // stand in no fixed order, and the blank in 'Grid A.csv' must not end the name.
    const SpatialSettings all = parseSpatialCard(
        cardOf("task spatial density traps='Grid A.csv' captures='caps.csv' mask='m.csv' buffer=80 nx=40 "
               "detector=proximity detection=hazard conditional profile occasions=6"));
    EXPECT_EQ(all.traps, "Grid A.csv");
    EXPECT_EQ(all.captures, "caps.csv");
    EXPECT_EQ(all.mask, "m.csv");
    EXPECT_EQ(all.buffer, 80.0);
    EXPECT_EQ(all.nx, 40);
    EXPECT_EQ(all.detector, Detector::Proximity);
    EXPECT_EQ(all.detection, DetectionFunction::HazardRate);
    EXPECT_TRUE(all.conditional);
    EXPECT_TRUE(all.profile);
    EXPECT_EQ(all.occasions, 6);

    // The defaults; words inside quoted names do not count.
    const SpatialSettings plain =
        parseSpatialCard(cardOf("task spatial density traps='profile conditional.csv' captures='nx=3.csv'"));
    EXPECT_FALSE(plain.mask.has_value());
    EXPECT_EQ(plain.buffer, 100.0);
    EXPECT_EQ(plain.nx, 64);
    EXPECT_EQ(plain.detector, Detector::Multi);
    EXPECT_EQ(plain.detection, DetectionFunction::HalfNormal);
    EXPECT_FALSE(plain.conditional);
    EXPECT_FALSE(plain.profile);
    // Zero stands for a card without occasions=; written on the card, occasions=0 is refused, as
    // the next test shows.
    EXPECT_EQ(plain.occasions, 0);
    EXPECT_EQ(parseSpatialCard(cardOf("task spatial density traps='t' captures='c' detection=exponential")).detection,
              DetectionFunction::NegativeExponential);
}

TEST(SpatialSettings, UnusableValuesNameTheirKeyword) {
    // Each card has one fault, so the message can be tied to it: traps=t differs from an accepted
    // card only in its missing quotes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"task spatial density captures='c'", "names no trap file"},
        {"task spatial density traps='t'", "names no capture file"},
        {"task spatial density traps=t captures='c'", "traps="},
        {"task spatial density traps='t' captures='c' buffer=-5", "buffer="},
        {"task spatial density traps='t' captures='c' nx=2.5", "nx="},
        {"task spatial density traps='t' captures='c' occasions=0", "occasions="},
        {"task spatial density traps='t' captures='c' detector=single", "detector="},
        {"task spatial density traps='t' captures='c' detection=logistic", "detection="},
    };
    for (const auto& [card, expected] : cases) {
        try {
            parseSpatialCard(cardOf(card));
            // Reached only when the parser accepts the card. The failure is recorded without
            // leaving the loop, so the remaining cards are still tried.
            ADD_FAILURE() << "no error: " << card;
        } catch (const SpatialDataError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << card << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace ortolan
