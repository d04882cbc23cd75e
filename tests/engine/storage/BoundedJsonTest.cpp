// Bounded JSON parsing: depth is refused before the parser recurses; brackets in strings and
// escaped quotes do not confuse the scan; ordinary documents parse as before.
#include "engine/storage/BoundedJson.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vx {
namespace {

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(BoundedJson, DepthIsCountedOnStructureOnly) {
  struct Case {
    std::string text;
    int maxDepth;
    bool within;
  };
  const std::vector<Case> cases = {
      {"{}", 1, true},
      {"{\"a\": [1]}", 1, false},
      {"{\"a\": [1]}", 2, true},
      {Nested(64), 64, true},
      {Nested(65), 64, false},
      {"\"[[[[[[\"", 1, true},                // brackets in a string
      {"[\"\\\"[[[[\"]", 1, true},            // an escaped quote does not end the string
      {"[\"\\\\\", [[[1]]]]", 2, false},      // an escaped backslash does
      {std::string(200000, '['), 64, false},  // unterminated and deep
  };
  for (const Case& c : cases) EXPECT_EQ(JsonDepthWithin(c.text, c.maxDepth), c.within) << c.text.substr(0, 40);
}

TEST(BoundedJson, ParsesOrSaysWhy) {
  std::string error;
  auto doc = ParseJsonBounded<nlohmann::json>(R"({"money": 5, "bus": {"tank": [1, 2]}})", &error);
  ASSERT_TRUE(doc.has_value()) << error;
  EXPECT_EQ((*doc)["money"], 5);
  for (const std::string& bad : {Nested(100000), std::string("{\"a\": "), std::string("\"\xff\""), std::string()}) {
    error.clear();
    EXPECT_FALSE(ParseJsonBounded<nlohmann::json>(bad, &error).has_value());
    EXPECT_FALSE(error.empty());
  }
  EXPECT_FALSE(ParseJsonBounded<nlohmann::json>(Nested(100000), &error).has_value());
  EXPECT_NE(error.find("nested"), std::string::npos) << error;
}

}  // namespace
}  // namespace vx
