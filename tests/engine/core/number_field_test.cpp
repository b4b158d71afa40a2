#include "engine/core/number_field.h"

#include <string>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// Expected values: the Fortran reading of a real field with no implied
// decimals, worked out by hand.
TEST(NumberField, ConvertsTheFormsOfTheCardLanguage) {
    struct Case {
        std::string field;
        float expected;
    };
    const Case cases[] = {
        {"12", 12.0f},    {"2.5e2", 250.0f}, {"2.5d2", 250.0f}, {"1-3", 0.001f}, {"15d2", 1500.0f}, {"1.5e3", 1500.0f},
        {"1+3", 1000.0f}, {"-0.5", -0.5f},   {"+7", 7.0f},      {".5", 0.5f},    {"5.", 5.0f},      {"1.e1", 10.0f},
        {"1d+2", 100.0f}, {"2e-1", 0.2f},    {"0", 0.0f},       {"1e-60", 0.0f},  // underflows to zero
    };
    for (const auto& c : cases) {
        const auto value = convertNumberField(c.field);
        ASSERT_TRUE(value.has_value()) << c.field;
        EXPECT_EQ(*value, c.expected) << c.field;
    }
}

TEST(NumberField, RejectsRunsThatAreNotNumbers) {
    for (const std::string field :
         {"+-", "1.2.3", ".", "e5", "1e", "1e+", "-", "", "1e2.5", "1--2", "d", "1e2e3", "1e99"}) {
        EXPECT_FALSE(convertNumberField(field).has_value()) << field;
    }
}

}  // namespace
}  // namespace ortolan
