// Encoding: exact bytes where the format fixes them, round trips elsewhere.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/codec/Bytes.h"
#include "platform/core/Amf3.h"
#include "platform/core/Amf3ClassRegistry.h"
#include "platform/core/Amf3Writer.h"
#include "platform/core/Context.h"

using namespace platform::core;
using testing_bytes::toHex;

namespace {

// A failed encode is recorded and gives an empty string, which matches none of the expected bytes,
// so the caller's comparison fails as well.
std::string encodeHex(const Value& v, const Amf3ClassRegistry& registry = Amf3ClassRegistry()) {
  std::string error;
  auto bytes = amf3::encode(v, registry, &error);
  EXPECT_TRUE(bytes) << error;
  return bytes ? toHex(*bytes) : std::string();
}

TEST(Amf3Writer, IntegersUse29BitsElseDoubles) {
  struct Case {
    int value;
    const char* bytes;
  };
  // The 29-bit range is -2^28 to 2^28 - 1. 268435455 is the last value with marker 04; one more,
  // or one below -268435456, switches to marker 05 and eight bytes of big-endian double.
  const Case cases[] = {
      {0, "04 00"},
      {127, "04 7F"},
      {128, "04 81 00"},
      {16384, "04 81 80 00"},
      {268435455, "04 BF FF FF FF"},
      {-1, "04 FF FF FF FF"},
      {-268435456, "04 C0 80 80 00"},
      {268435456, "05 41 B0 00 00 00 00 00 00"},
      {-268435457, "05 C1 B0 00 00 01 00 00 00"},
      {std::numeric_limits<int>::min(), "05 C1 E0 00 00 00 00 00 00"},
  };
  for (const auto& c : cases) EXPECT_EQ(encodeHex(Value(c.value)), c.bytes) << c.value;
}

TEST(Amf3Writer, NanNegativeZeroAndLargeNumbersSurvive) {
  // 2^53 + 1 has no exact double, so the literal is already 9007199254740992.0 before it is
  // encoded; the test asks only that this double survives.
  const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                           -0.0,
                           std::numeric_limits<double>::infinity(),
                           9007199254740993.0,
                           4294967296.0,
                           1e300};
  for (double d : values) {
    auto copy = amf3::deepCopy(Value(d));
    ASSERT_TRUE(copy);
    // Whole numbers such as 4294967296.0 must stay doubles and not turn into integers on the way.
    ASSERT_TRUE(copy->isDouble());
    if (std::isnan(d)) {
      EXPECT_TRUE(std::isnan(copy->asDouble()));
    } else {
      EXPECT_EQ(copy->asDouble(), d);
      // -0.0 == 0.0, so the comparison above would miss a lost sign.
      EXPECT_EQ(std::signbit(copy->asDouble()), std::signbit(d));
    }
  }
  EXPECT_EQ(encodeHex(Value(-0.0)), "05 80 00 00 00 00 00 00 00");
  // A 32-bit int beyond 29 bits keeps its value as a Number.
  auto big = amf3::deepCopy(Value(2000000000));
  ASSERT_TRUE(big);
  EXPECT_EQ(big->toNumber(), 2000000000.0);
}

TEST(Amf3Writer, StringsAndTraitsAreWrittenOnce) {
  Amf3ClassRegistry registry;
  registry.registerClassAlias("P", {"x", "y"}, false);
  Value a = registry.newObject("P");
  a["x"] = 1;
  // This value equals a member name already at index 1 of the string table, so it goes out as 06
  // 02, index 1 << 1.
  a["y"] = "x";
  Value b = registry.newObject("P");
  b["x"] = 2;
  b["y"] = 3;
  Value anon = Value::object();
  // Both strings are in the table by now: the name "x" goes out as 02 and the value "P", first
  // seen as a class name, as 06 00.
  anon["x"] = "P";
  Value list = Value::array({a, b, anon});
  // Strings: "P" 0, "x" 1, "y" 2. Traits: P 0, the anonymous one 1.
  EXPECT_EQ(encodeHex(list, registry),
            "09 07 01 "
            "0A 23 03 50 03 78 03 79 04 01 06 02 "
            "0A 01 04 02 04 03 "
            "0A 0B 01 02 06 00 01");
}

TEST(Amf3Writer, AssociativeArrayPartComesFirst) {
  Value arr = Value::array({true});
  arr["k"] = 1;
  // 03 is the dense count, 1 << 1 | 1, and comes before the names. "k" and its value follow, the
  // empty name 01 ends them, and only then comes the dense element 03, true.
  EXPECT_EQ(encodeHex(arr), "09 03 03 6B 04 01 01 03");
}

TEST(Amf3Writer, RefusesWhatCannotBeReadBack) {
  struct Case {
    const char* name;
    Value value;
  };
  // An empty name is what ends a list of members, so a reader would take this key for the end and
  // misread the rest. The same holds for the associative part of an array.
  Value emptyKey = Value::object();
  emptyKey[""] = 1;
  Value emptyAssoc = Value::array();
  emptyAssoc[""] = 1;
  Object tooManySealed;
  // The object has no members at all, so three sealed names could not be filled.
  tooManySealed.sealedCount = 3;
  Value deep;
  // Each pass wraps the last value in one more array, 300 in all, which is past the depth bound.
  for (int i = 0; i < 300; ++i) deep = Value::array({deep});
  const Case cases[] = {{"empty member name", emptyKey},
                        {"empty array key", emptyAssoc},
                        {"more sealed than members", Value(tooManySealed)},
                        {"too deep", deep}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(amf3::encode(c.value, Amf3ClassRegistry(), &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(Amf3Writer, MembersAddedToASealedClassGoOutSealed) {
  Amf3ClassRegistry registry;
  registry.registerClassAlias("S", {"a"}, false);
  Value s = registry.newObject("S");
  s["a"] = 1;
  s["b"] = 2;  // not declared, e.g. a record from an older file
  // A class that is not dynamic has no list of extra members, so "b" has to join the traits: 23
  // declares two sealed names where the registry knows one.
  EXPECT_EQ(encodeHex(s, registry), "0A 23 03 53 03 61 03 62 04 01 04 02");
  // deepCopy is not given the local registry, so only the member is checked and not the class.
  auto back = amf3::deepCopy(s);
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)["b"], Value(2));
}

// A scene-like record with every kind of value.
Value everyKind() {
  Value v = Value::object();
  v["i"] = 42;
  v["neg"] = -7;
  v["big"] = 1 << 29;
  v["d"] = 0.1;
  v["nan"] = std::numeric_limits<double>::quiet_NaN();
  v["s"] = "\xE4\xB8\xAD\xE6\x96\x87";
  // The same text again, so the round trip also passes through a string reference.
  v["again"] = "\xE4\xB8\xAD\xE6\x96\x87";
  v["b"] = true;
  v["n"] = nullptr;
  v["u"] = Value();
  v["date"] = Value::date(1.7e12);
  v["xml"] = Value::xml("<root><menu name=\"a\"/></root>");
  v["bytes"] = Value::bytes({0, 255, 128});
  // Vector elements are full 32-bit integers, so 1 << 30 stays an integer here, unlike "big"
  // above.
  v["vi"] = VectorInt{{-1, 0, 1 << 30}, true};
  v["vu"] = VectorUInt{{0, 4000000000u}, false};
  v["vd"] = VectorDouble{{-0.0, 2.5}, false};
  v["vo"] = VectorObject{"P", {Value::object(), Value(1)}, false};
  Dictionary d;
  d.entries.emplace_back(Value(1), Value("one"));
  d.entries.emplace_back(Value("two"), Value::array({2}));
  v["dict"] = d;
  Value list = Value::array();
  for (int i = 0; i < 3; ++i) {
    Value r = Value::object();
    r["id"] = i;
    // Indexing "mech" before it exists creates it as an object, which the next line then extends.
    r["mech"]["x"] = i * 1.5;
    r["mech"]["y"] = "same";
    list.push(r);
  }
  list["named"] = "assoc";
  v["list"] = list;
  return v;
}

TEST(Amf3Writer, OwnOutputRoundTripsByteForByte) {
  Amf3ClassRegistry registry;
  Value v = everyKind();
  auto bytes = amf3::encode(v, registry);
  ASSERT_TRUE(bytes);
  auto back = amf3::decode(bytes->data(), bytes->size(), registry);
  ASSERT_TRUE(back);
  Value expected = v;
  expected["big"] = static_cast<double>(1 << 29);  // beyond 29 bits: a Number
  // The record holds a NaN, so this relies on Value's == taking two NaNs as equal.
  EXPECT_EQ(*back, expected);
  auto again = amf3::encode(*back, registry);
  ASSERT_TRUE(again);
  // Encoding the decoded value must give the same bytes, so opening and saving again changes
  // nothing.
  EXPECT_EQ(toHex(*again), toHex(*bytes));
}

TEST(Amf3Writer, DeepCopyKeepsRegisteredTypes) {
  // deepCopy uses the current registry, which is shared state, so the test resets the context
  // before registering and again at the end.
  Context::current().reset();
  Amf3ClassRegistry::current().registerClassAlias("cn.com.mirelo.mech.model::MaterialVO");
  Value record = Value::object();
  record["_material"] = Value::object("cn.com.mirelo.mech.model::MaterialVO");
  record["_material"]["density"] = 1.5;
  record["other"] = Value::object("not.registered::Thing");
  auto copy = amf3::deepCopy(record);
  ASSERT_TRUE(copy);
  EXPECT_EQ((*copy)["_material"].alias(), "cn.com.mirelo.mech.model::MaterialVO");
  EXPECT_EQ((*copy)["_material"]["density"], Value(1.5));
  // The alias reads as empty because the class is not registered, yet the name is not lost, as the
  // comparison of bytes below shows.
  EXPECT_EQ((*copy)["other"].alias(), "");
  // It writes back what the record wrote, unregistered class name included.
  EXPECT_EQ(toHex(*amf3::encode(*copy)), toHex(*amf3::encode(record)));
  // The copy is separate: changing it leaves the record.
  (*copy)["_material"]["density"] = 3;
  EXPECT_EQ(record["_material"]["density"], Value(1.5));
  Context::current().reset();
}

TEST(Amf3Writer, RegistryLaysOutDeclaredMembers) {
  Amf3ClassRegistry registry;
  registry.registerClassAlias("cn.com.mirelo.physics.data::ExperimentData", {"name", "title"}, true);
  Value e = registry.newObject("cn.com.mirelo.physics.data::ExperimentData");
  // newObject creates the declared members at once and in order, so they are sealed before any
  // value is set.
  EXPECT_EQ(e.keys(), (std::vector<std::string>{"name", "title"}));
  EXPECT_EQ(e.asObject().sealedCount, 2u);
  e["extra"] = 1;  // a dynamic class takes more members
  auto bytes = amf3::encode(e, registry);
  ASSERT_TRUE(bytes);
  auto back = amf3::decode(bytes->data(), bytes->size(), registry);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, e);
}

}  // namespace
