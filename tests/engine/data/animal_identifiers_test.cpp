/*
 * Checks how animal identifiers are fitted to ten characters and kept unique. AnimalIdentifiers is
 * built with the identifiers that the records give and remembers the numbers it hands out, so the
 * result of forRecord depends on the calls made before it.
 */
#include "engine/data/animal_identifiers.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

std::string text(const AnimalId& id) { return std::string(id.begin(), id.end()); }

std::vector<std::string> texts(const std::vector<AnimalId>& ids) {
    std::vector<std::string> out;
    for (const auto& id : ids) out.push_back(text(id));
    return out;
}

TEST(AnimalIdentifiers, FitTheStoresTenCharacters) {
    EXPECT_EQ(text(storedIdentifier("a01")), "a01       ");
    EXPECT_EQ(text(storedIdentifier("grid-A-hare-001")), "A-hare-001");  // the last ten, as an A field reads
    EXPECT_EQ(text(storedIdentifier("")), "          ");
    EXPECT_EQ(text(joinedIdentifier("hare12", ".1")), "hare12.1  ");
    // The suffix stays whole and the stem loses characters at its front: .12 needs three places,
    // which leaves the last seven of abcdefghij.
    EXPECT_EQ(text(joinedIdentifier("abcdefghij", ".12")), "defghij.12");
}

TEST(AnimalIdentifiers, NumberTheAnimalsOfARecord) {
    AnimalIdentifiers ids({storedIdentifier("a01")});
    EXPECT_EQ(texts(ids.forRecord(storedIdentifier("a01"), "a01", 1, 1)), (std::vector<std::string>{"a01       "}));
    // With no identifier, the name is r and the record number; numbers after a point are added
    // only for several animals.
    EXPECT_EQ(texts(ids.forRecord(std::nullopt, "", 7, 1)), (std::vector<std::string>{"r7        "}));
    EXPECT_EQ(texts(ids.forRecord(std::nullopt, "", 8, 2)), (std::vector<std::string>{"r8.1      ", "r8.2      "}));
}

// Numbers that another record gives, or that were handed out already, are
// passed over.
TEST(AnimalIdentifiers, AreUniqueAmongThoseRecordsGive) {
    AnimalIdentifiers ids({storedIdentifier("b.2"), storedIdentifier("r3"), storedIdentifier("b")});
    EXPECT_EQ(texts(ids.forRecord(storedIdentifier("b"), "b", 1, 3)),
              (std::vector<std::string>{"b.1       ", "b.3       ", "b.4       "}));
    // r3 is given by another record, so even a single animal gets a number here.
    EXPECT_EQ(texts(ids.forRecord(std::nullopt, "", 3, 1)), (std::vector<std::string>{"r3.1      "}));
    // Two long identifiers that end alike share the numbers of one stem.
    EXPECT_EQ(texts(ids.forRecord(storedIdentifier("x-abcdefgh"), "x-abcdefgh", 4, 2)),
              (std::vector<std::string>{"abcdefgh.1", "abcdefgh.2"}));
    // A single animal keeps its own identifier and uses up no number, so the next pair goes on at
    // 3.
    EXPECT_EQ(texts(ids.forRecord(storedIdentifier("y-abcdefgh"), "y-abcdefgh", 5, 1)),
              (std::vector<std::string>{"y-abcdefgh"}));
    EXPECT_EQ(texts(ids.forRecord(storedIdentifier("z-abcdefgh"), "z-abcdefgh", 6, 2)),
              (std::vector<std::string>{"abcdefgh.3", "abcdefgh.4"}));
}

}  // namespace
}  // namespace ortolan
