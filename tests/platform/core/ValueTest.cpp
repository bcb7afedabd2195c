/*
 * Pins down the dynamic value type: copying, member order, equality, script-like conversions, JSON
 * and arrays. Non-const access by key or index creates what is missing, while const access reads
 * it as undefined, so several tests read through a const reference. Copies behave as separate
 * values even though they may share storage until a write.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Value.h"

using platform::core::Value;
using json = nlohmann::json;

TEST(Value, RecordsAreCopiedNotShared) {
  Value rec = Value::object("cn.com.mirelo.mech.view::Box");
  rec["x"] = 10;
  // Pushing to a member that does not exist yet makes it an array.
  rec["list"].push(1);
  Value copy = rec;
  copy["x"] = 20;
  copy["list"].push(2);
  EXPECT_EQ(rec["x"], Value(10));
  EXPECT_EQ(rec["list"].size(), 1u);
  EXPECT_EQ(copy["list"].size(), 2u);
  EXPECT_NE(rec, copy);
  EXPECT_EQ(copy.alias(), "cn.com.mirelo.mech.view::Box");
}

// Copies share a record until one writes to it; a reference handed out by a
// mutable accessor must still never write into a copy made afterwards.
TEST(Value, ACopyNeverSeesWritesThroughReferencesTakenBeforeIt) {
  Value rec = Value::object();
  rec["a"]["b"] = 1;
  rec["bytes"] = Value::bytes({1, 2});
  // Creates the member with no value. The two references below go to members that already exist,
  // so nothing is inserted after a reference is taken.
  Value& member = rec["x"];
  Value& inner = rec["a"]["b"];
  auto& bytes = rec["bytes"].asBytes();
  const Value copy = rec;
  const Value copyOfCopy = copy;
  // These writes come after the copies and go through references that bypass the record, so the
  // copies must not share storage that is still exposed this way.
  member = 5;
  inner = 7;
  bytes.push_back(3);
  EXPECT_TRUE(copy["x"].isUndefined());
  EXPECT_EQ(copy["a"]["b"], Value(1));
  EXPECT_EQ(copy["bytes"].size(), 2u);
  EXPECT_EQ(copyOfCopy, copy);
  EXPECT_EQ(rec["a"]["b"], Value(7));

  Value writer = copyOfCopy;
  writer["a"]["b"] = 9;
  EXPECT_EQ(copyOfCopy["a"]["b"], Value(1)) << "a write to one of two sharing copies stays in it";

  // The source lies inside the record that the assignment replaces, so it must survive until it
  // has been taken over.
  rec = rec["a"];  // a part of itself
  EXPECT_EQ(rec["b"], Value(7));
}

TEST(Value, MembersKeepInsertionOrderAndMissingIsUndefined) {
  Value o;
  o["b"] = 1;
  o["a"] = 2;
  o["c"] = 3;
  o["a"] = 4;  // reassigning keeps the place
  EXPECT_EQ(o.keys(), (std::vector<std::string>{"b", "a", "c"}));
  // Through the non-const operator the lookups below would add members and spoil the key list.
  // Looking up a key in a number also gives undefined.
  const Value& c = o;
  EXPECT_TRUE(c["missing"].isUndefined());
  EXPECT_TRUE(c["a"]["deeper"].isUndefined());
  EXPECT_TRUE(o.erase("b"));
  EXPECT_FALSE(o.erase("b"));
  EXPECT_EQ(o.keys(), (std::vector<std::string>{"a", "c"}));
}

TEST(Value, NumbersEqualityAndWideIntegers) {
  double nan = std::numeric_limits<double>::quiet_NaN();
  // Unlike the comparison of plain doubles, where NaN differs from itself.
  EXPECT_EQ(Value(nan), Value(nan));  // a record equals its own copy
  EXPECT_NE(Value(1), Value(1.0));    // int and Number are different kinds
  // Integers beyond the 32-bit signed range become doubles, whatever type they came in.
  EXPECT_TRUE(Value(3000000000LL).isDouble());
  EXPECT_TRUE(Value(-5LL).isInt());
  EXPECT_TRUE(Value(4294967295u).isDouble());
}

TEST(Value, ScriptConversions) {
  struct Case {
    Value v;
    bool truth;
    double number;  // NaN: expect NaN
    std::string text;
  };
  double nan = std::numeric_limits<double>::quiet_NaN();
  // Undefined converts to NaN but null to 0. Text is trimmed and may be hexadecimal, so "0x1F"
  // gives 31, and text that is no number gives NaN yet still counts as true. An undefined array
  // element prints as nothing, which leaves the trailing comma in "1,2,".
  const Case cases[] = {
      {Value(), false, nan, "undefined"},
      {Value::null(), false, 0, "null"},
      {Value(true), true, 1, "true"},
      {Value(0), false, 0, "0"},
      {Value(2.5), true, 2.5, "2.5"},
      {Value(0.1), true, 0.1, "0.1"},
      {Value(1e21), true, 1e21, "1e+21"},
      {Value(nan), false, nan, "NaN"},
      {Value(""), false, 0, ""},
      {Value(" 12 "), true, 12, " 12 "},
      {Value("0x1F"), true, 31, "0x1F"},
      {Value("abc"), true, nan, "abc"},
      {Value("nan"), true, nan, "nan"},
      {Value::array({1, 2, Value()}), true, nan, "1,2,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v.debugString());
    EXPECT_EQ(c.v.toBool(), c.truth);
    // NaN never compares equal as a double, so it needs its own check.
    if (std::isnan(c.number))
      EXPECT_TRUE(std::isnan(c.v.toNumber()));
    else
      EXPECT_DOUBLE_EQ(c.v.toNumber(), c.number);
    EXPECT_EQ(c.v.toString(), c.text);
  }
  // Wraps modulo 2^32: 4294967297 is 2^32 + 1 and gives 1. Fractions are cut toward zero, and NaN
  // becomes 0.
  EXPECT_EQ(Value(4294967297.0).toInt(), 1);
  EXPECT_EQ(Value(-1.9).toInt(), -1);
  EXPECT_EQ(Value(nan).toInt(), 0);
}

TEST(Value, JsonMapping) {
  Value rec = Value::object("alias");
  rec["n"] = std::numeric_limits<double>::quiet_NaN();
  rec["inf"] = -std::numeric_limits<double>::infinity();
  rec["bytes"] = Value::bytes({0x4d, 0x61, 0x6e});
  rec["list"] = Value::array({1, "two", Value::null(), Value()});
  Value mixed = Value::array({7});
  // A named member on an array has no JSON counterpart, so the mapping turns the whole array into
  // an object with its indexes as keys.
  mixed["name"] = "x";
  rec["mixed"] = mixed;
  rec["when"] = Value::date(1000);
  json j = rec.toJson();
  // JSON has no NaN or infinity, so they are written as text.
  EXPECT_EQ(j["n"], "NaN");
  EXPECT_EQ(j["inf"], "-Infinity");
  EXPECT_EQ(j["bytes"], "TWFu");
  EXPECT_EQ(j["list"], json::parse(R"([1, "two", null, null])"));
  EXPECT_EQ(j["mixed"], json::parse(R"({"0": 7, "name": "x"})"));
  EXPECT_EQ(j["when"], 1000.0);

  // 10000000000 does not fit an int and comes back as a double.
  Value back = Value::fromJson(json::parse(R"({"a": 1, "b": 2.5, "c": [true, null], "d": 10000000000})"));
  EXPECT_EQ(back["a"], Value(1));
  EXPECT_EQ(back["b"], Value(2.5));
  EXPECT_TRUE(back["c"][0].asBool());
  EXPECT_TRUE(back["c"][1].isNull());
  EXPECT_TRUE(back["d"].isDouble());
  EXPECT_EQ(back.keys(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(Value, ArraysGrowByIndexAndPush) {
  Value a;
  // Indexing an undefined value makes it an array, and writing at 2 leaves undefined elements at 0
  // and 1.
  a[2] = "c";
  EXPECT_EQ(a.size(), 3u);
  EXPECT_TRUE(a[0].isUndefined());
  a.push(4);
  EXPECT_EQ(a[3], Value(4));
  const Value& ca = a;
  // A const read far past the end must not grow the array, as the unchanged size shows.
  EXPECT_TRUE(ca[99].isUndefined());
  EXPECT_EQ(a.size(), 4u);
}
