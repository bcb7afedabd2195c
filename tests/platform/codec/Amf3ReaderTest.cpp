// Decoding of hand-made AMF3 bytes, written from the format itself.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/codec/Bytes.h"
#include "platform/core/Amf3.h"
#include "platform/core/Amf3ClassRegistry.h"
#include "platform/core/Amf3Reader.h"
#include "platform/core/Amf3Writer.h"

using namespace platform::core;
using testing_bytes::hex;
using testing_bytes::toHex;

namespace {

// A failed decode is recorded but does not stop the test: the caller gets Value(), which is also
// what the undefined marker decodes to. ASSERT cannot be used here because the function returns a
// value.
Value decodeOk(const std::string& bytes, const Amf3ClassRegistry& registry = Amf3ClassRegistry()) {
  auto data = hex(bytes);
  std::string error;
  auto v = amf3::decode(data.data(), data.size(), registry, &error);
  EXPECT_TRUE(v.has_value()) << bytes << ": " << error;
  return v.value_or(Value());
}

// Bytes that are our own canonical form must come back unchanged.
void expectRewrite(const std::string& bytes, const Amf3ClassRegistry& registry) {
  // ASSERT leaves only this helper, so the calling test goes on after a failure. Pass only bytes
  // the writer itself would choose; valid input that uses object references, for example, may come
  // back in another form.
  auto data = hex(bytes);
  auto v = amf3::decode(data.data(), data.size(), registry);
  ASSERT_TRUE(v);
  auto again = amf3::encode(*v, registry);
  ASSERT_TRUE(again);
  EXPECT_EQ(toHex(*again), toHex(data));
}

Value obj(std::initializer_list<std::pair<const char*, Value>> members) {
  Value o = Value::object();
  for (auto& [k, v] : members) o[k] = v;
  return o;
}

struct MarkerCase {
  const char* name;
  const char* bytes;
  Value expected;
};

// The table runs through markers 00 to 11, decoding each and writing it back.
TEST(Amf3Reader, EveryMarker) {
  Value arr = Value::array({Value(true)});
  // A string key on an array goes to its associative part, next to the dense element, so both
  // parts are read in one case.
  arr["k"] = 1;
  VectorInt vi{{1, -1}, false};
  VectorUInt vu{{4294967295u}, true};
  VectorDouble vd{{1.5}, false};
  VectorObject vo{"", {Value(1), Value("a")}, false};
  Dictionary dict;
  dict.entries.emplace_back(Value("k"), Value(7));
  Dictionary weak;
  weak.weakKeys = true;
  weak.entries.emplace_back(Value(1), Value("a"));
  weak.entries.emplace_back(Value(2), Value("b"));

  // A U29 takes 7 bits from each of its first three bytes and 8 from a fourth. 81 00 is 1 << 7 =
  // 128, and 80 C0 80 00 is 0x40 << 15 = 2097152. Results from 2^28 up are negative, less 2^29: FF
  // FF FF FF is 536870911 - 536870912 = -1, and C0 80 80 00 is 2^28 - 2^29 = -268435456.
  const MarkerCase cases[] = {
      {"undefined", "00", Value()},
      {"null", "01", Value::null()},
      {"false", "02", Value(false)},
      {"true", "03", Value(true)},
      {"integer 0", "04 00", Value(0)},
      {"integer 127", "04 7F", Value(127)},
      {"integer 128", "04 81 00", Value(128)},
      {"integer 16383", "04 FF 7F", Value(16383)},
      {"integer 16384", "04 81 80 00", Value(16384)},
      {"integer 2^21", "04 80 C0 80 00", Value(2097152)},
      {"integer max", "04 BF FF FF FF", Value(268435455)},
      {"integer -1", "04 FF FF FF FF", Value(-1)},
      {"integer min", "04 C0 80 80 00", Value(-268435456)},
      {"double 1.5", "05 3F F8 00 00 00 00 00 00", Value(1.5)},
      {"double 2^31-1", "05 41 DF FF FF FF C0 00 00", Value(2147483647.0)},
      {"string", "06 0B 68 65 6C 6C 6F", Value("hello")},
      {"empty string", "06 01", Value("")},
      {"utf-8 string", "06 05 C3 A9", Value("\xC3\xA9")},
      {"xml document", "07 09 3C 61 2F 3E", Value::xml("<a/>", true)},
      {"date", "08 01 42 75 D3 EF 79 80 00 00", Value::date(1.5e12)},
      {"array", "09 03 03 6B 04 01 01 03", arr},
      {"object", "0A 0B 01 03 61 04 01 01", obj({{"a", 1}})},
      {"xml", "0B 09 3C 61 2F 3E", Value::xml("<a/>")},
      {"byte array", "0C 07 01 02 03", Value::bytes({1, 2, 3})},
      {"vector int", "0D 05 00 00 00 00 01 FF FF FF FF", Value(vi)},
      {"vector uint", "0E 03 01 FF FF FF FF", Value(vu)},
      {"vector double", "0F 03 00 3F F8 00 00 00 00 00 00", Value(vd)},
      {"vector object", "10 05 00 01 04 01 06 03 61", Value(vo)},
      {"dictionary", "11 03 00 06 03 6B 04 07", Value(dict)},
      {"weak dictionary", "11 05 01 04 01 06 03 61 04 02 06 03 62", Value(weak)},
  };
  Amf3ClassRegistry registry;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Value v = decodeOk(c.bytes);
    EXPECT_EQ(v, c.expected);
    // The type is checked apart, so the case does not rest on how == treats values of different
    // types.
    EXPECT_EQ(v.type(), c.expected.type());
    expectRewrite(c.bytes, registry);
  }
}

TEST(Amf3Reader, NumbersKeepTheirBits) {
  Value nan = decodeOk("05 7F F8 00 00 00 00 00 00");
  ASSERT_TRUE(nan.isDouble());
  // NaN differs from itself as a double, so it needs isnan; -0.0 equals 0.0, so the next value
  // needs signbit.
  EXPECT_TRUE(std::isnan(nan.asDouble()));
  Value negZero = decodeOk("05 80 00 00 00 00 00 00 00");
  ASSERT_TRUE(negZero.isDouble());
  EXPECT_TRUE(std::signbit(negZero.asDouble()));
  // This is -(2^28 + 1), one below the smallest integer that 29 bits can hold.
  Value big = decodeOk("05 C1 B0 00 00 01 00 00 00");
  EXPECT_EQ(big.asDouble(), -268435457.0);
}

TEST(Amf3Reader, StringReferencesCoverValuesNamesAndClassNames) {
  // ["a", "a"]: the second is reference 0.
  EXPECT_EQ(decodeOk("09 05 01 06 03 61 06 00"), Value::array({"a", "a"}));
  // {a: "a"}: the member name enters the table, the value refers to it.
  EXPECT_EQ(decodeOk("0A 0B 01 03 61 06 00 01"), obj({{"a", "a"}}));
  // The empty string never enters the table: reference 0 is "b".
  EXPECT_EQ(decodeOk("09 07 01 06 01 06 03 62 06 00"), Value::array({"", "b", "b"}));
}

TEST(Amf3Reader, SealedMembersAndTraitReferences) {
  Amf3ClassRegistry registry;
  // The names match the order in the bytes: sealed values carry no names of their own and are
  // paired with the trait's names by position.
  registry.registerClassAlias("P", {"x", "y"}, false);
  // [P{x:1, y:2}, P{x:3, y:4}]: the second object refers to trait 0.
  Value v = decodeOk("09 05 01 0A 23 03 50 03 78 03 79 04 01 04 02 0A 01 04 03 04 04", registry);
  // ASSERT, because the lines below index element 1.
  ASSERT_EQ(v.size(), 2u);
  const Object& second = v[1].asObject();
  EXPECT_EQ(second.alias, "P");
  EXPECT_EQ(second.sealedCount, 2u);
  EXPECT_FALSE(second.dynamic);
  EXPECT_EQ(v[1]["x"], Value(3));
  EXPECT_EQ(v[1]["y"], Value(4));
  // The trait number 23 is 2 << 4 | 3: two sealed names, not dynamic, with object and traits both
  // inline. The second object's 01 has the inline bit of the object set and that of the traits
  // clear, which leaves trait index 0.
  expectRewrite("09 05 01 0A 23 03 50 03 78 03 79 04 01 04 02 0A 01 04 03 04 04", registry);

  // A dynamic class with one sealed member and one dynamic one.
  registry.registerClassAlias("D", {"s"});
  // 1B is 1 << 4 | 8 | 3, one sealed name plus the dynamic bit. The value of "s" comes first, then
  // name and value pairs until the empty name 01.
  Value d = decodeOk("0A 1B 03 44 03 73 04 01 03 74 04 02 01", registry);
  EXPECT_EQ(d.alias(), "D");
  EXPECT_EQ(d.asObject().sealedCount, 1u);
  EXPECT_EQ(d.keys(), (std::vector<std::string>{"s", "t"}));
  expectRewrite("0A 1B 03 44 03 73 04 01 03 74 04 02 01", registry);
}

TEST(Amf3Reader, ObjectReferencesGiveEqualCopies) {
  // [o, ref 1]: the array is object 0, its first element object 1.
  Value v = decodeOk("09 05 01 0A 0B 01 03 61 04 01 01 0A 02");
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0], obj({{"a", 1}}));
  EXPECT_EQ(v[1], v[0]);
  // Dates, byte arrays and XML share the object table: [bytes, date, ref 1, ref 2].
  Value w = decodeOk("09 09 01 0C 03 09 08 01 00 00 00 00 00 00 00 00 0C 02 08 04");
  // The reference keeps the marker of its target: 0C 02 is slot 1, the byte array, and 08 04 is
  // slot 2, the date. The outer array holds slot 0.
  EXPECT_EQ(w[2], Value::bytes({9}));
  EXPECT_EQ(w[3], Value::date(0));
  // [A, ref A, ref B] with A = ["x", B], B = [1]: reading A again through its
  // reference adds no entries, so index 3 stays out of range.
  Value a = Value::array({"x", Value::array({1})});
  EXPECT_EQ(decodeOk("09 07 01 09 05 01 06 03 78 09 03 01 04 01 09 02 09 04"),
            Value::array({a, a, Value::array({1})}));
  // The slots are the outer array 0, A 1 and B 2. If expanding 09 02 registered B's copy again,
  // slot 3 would exist and 09 06 would read instead of failing.
  auto bad = hex("09 07 01 09 05 01 06 03 78 09 03 01 04 01 09 02 09 06");
  EXPECT_FALSE(amf3::decode(bad.data(), bad.size(), Amf3ClassRegistry()));
}

TEST(Amf3Reader, UnknownAliasReadsAnonymousAndWritesBackItsName) {
  Amf3ClassRegistry registry;
  Value v = decodeOk("0A 0B 03 51 03 61 04 01 01", registry);
  EXPECT_EQ(v.alias(), "");
  // The name is kept apart from alias(), which stays empty, so code that asks for the alias sees a
  // plain object while the writer can still put "Q" back.
  EXPECT_EQ(v.asObject().unregisteredAlias, "Q");
  EXPECT_EQ(v["a"], Value(1));
  expectRewrite("0A 0B 03 51 03 61 04 01 01", registry);

  // The same bytes now give a typed object; the registry at decode time decides.
  registry.registerClassAlias("Q");
  EXPECT_EQ(decodeOk("0A 0B 03 51 03 61 04 01 01", registry).alias(), "Q");
}

TEST(Amf3Reader, ExternalizableOnlyWhenRegistered) {
  // 07 marks externalizable traits. Their body has no length or member list, so a reader that does
  // not know the class cannot tell what follows and has to fail.
  auto data = hex("0A 07 03 57 09 03 01 04 05");
  std::string error;
  Amf3ClassRegistry registry;
  EXPECT_FALSE(amf3::decode(data.data(), data.size(), registry, &error));
  EXPECT_NE(error.find("\"W\" is not known"), std::string::npos) << error;

  registry.registerWrapper("W", "source");
  Value v = decodeOk("0A 07 03 57 09 03 01 04 05", registry);
  EXPECT_EQ(v.alias(), "W");
  // For a wrapper the body is one AMF3 value, here the array [5], stored under the member named at
  // registration.
  EXPECT_EQ(v["source"], Value::array({5}));
  expectRewrite("0A 07 03 57 09 03 01 04 05", registry);
  // Two of them: the second refers to the externalizable trait.
  expectRewrite("09 05 01 0A 07 03 57 01 0A 01 03", registry);
}

TEST(Amf3Reader, ReadsOneValueAndReportsWhereItEnds) {
  auto data = hex("04 01 04 02");
  Amf3ClassRegistry registry;
  Amf3Reader reader(data.data(), data.size(), registry);
  Value v;
  ASSERT_TRUE(reader.readValue(v));
  EXPECT_EQ(v, Value(1));
  // Each integer takes two bytes, marker and U29. The next readValue goes on from this position,
  // so values written back to back can be read in turn.
  EXPECT_EQ(reader.position(), 2u);
  ASSERT_TRUE(reader.readValue(v));
  EXPECT_EQ(v, Value(2));
}

}  // namespace
