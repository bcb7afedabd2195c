/*
 * Exercises JSON parsing that reports failure through an empty result and an error text, and
 * writing that copes with broken UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/core/JsonUtil.h"

using namespace platform::core;

namespace {

TEST(JsonUtil, ParsesWithoutThrowing) {
  auto v = jsonutil::parseValue(R"({"errcode": 0, "data": {"userid": 12, "big": 5000000000}, "x": 1.5})");
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)["data"]["userid"], Value(12));
  // 5000000000 does not fit a 32-bit int, so it arrives as a double.
  EXPECT_TRUE((*v)["data"]["big"].isDouble());
  for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "nul", "{} trailing"}) {
    std::string error;
    EXPECT_FALSE(jsonutil::parse(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(JsonUtil, NestingIsBounded) {
  std::string deep = std::string(100000, '[') + std::string(100000, ']');
  std::string error;
  EXPECT_FALSE(jsonutil::parseValue(deep, &error));
  EXPECT_NE(error.find("nested deeper"), std::string::npos);
  // Brackets inside strings do not count.
  std::string text = "[\"" + std::string(1000, '[') + "\\\"\"]";
  EXPECT_TRUE(jsonutil::parseValue(text, &error)) << error;
  EXPECT_TRUE(jsonutil::parseValue(std::string(200, '[') + std::string(200, ']')));
}

TEST(JsonUtil, WritesBadUtf8WithReplacements) {
  Value v = Value::object();
  // The byte FF never occurs in UTF-8. It comes out as U+FFFD, EF BF BD, where the JSON library's
  // default is to throw.
  v["name"] = "ok\xFF";
  EXPECT_EQ(jsonutil::stringify(v), "{\"name\":\"ok\xEF\xBF\xBD\"}");
  EXPECT_EQ(jsonutil::dump(nlohmann::json::array({1, 2}), 1), "[\n 1,\n 2\n]");
}

}  // namespace
