// The schema of the results document names the estimators as the engine's
// table does: an estimator added to the table is added to the schema.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/estimator_descriptions.h"

namespace ortolan {
namespace {

TEST(Schema, NamesTheEstimatorsOfTheTable) {
    std::ifstream in(ORTOLAN_SCHEMA);
    ASSERT_TRUE(in) << ORTOLAN_SCHEMA;
    const auto schema = nlohmann::json::parse(in);
    std::vector<std::string> codes, names;
    for (const EstimatorDescription& d : ESTIMATOR_DESCRIPTIONS) {
        codes.emplace_back(d.code);
        names.emplace_back(d.name);
    }
    EXPECT_EQ(schema["$defs"]["estimator_code"]["enum"].get<std::vector<std::string>>(), codes);
    EXPECT_EQ(schema["$defs"]["estimator_name"]["enum"].get<std::vector<std::string>>(), names);
}

}  // namespace
}  // namespace ortolan
