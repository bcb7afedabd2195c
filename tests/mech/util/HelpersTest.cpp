// ArrayUtil, StringUtil, ByteArrayUtil and MathUtil.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mech/util/ArrayUtil.h"
#include "mech/util/ByteArrayUtil.h"
#include "mech/util/MathUtil.h"
#include "mech/util/StringUtil.h"
#include "platform/core/ByteArray.h"

using mech::ArrayUtil;
using mech::ByteArrayUtil;
using mech::MathUtil;
using mech::StringUtil;
using platform::core::ByteArray;

TEST(ArrayUtil, MembershipByValueAndByIdentity) {
  // The first list is the one searched and the second names what must be in it. Order and spare
  // duplicates do not matter: {3, 1} holds {1, 3} and {2, 2} holds {2}, but {1} fails {1, 2} for
  // want of the 2.
  EXPECT_TRUE(ArrayUtil::arrayContainsArray(std::vector<int>{3, 1}, std::vector<int>{1, 3}));
  EXPECT_FALSE(ArrayUtil::arrayContainsArray(std::vector<int>{1}, std::vector<int>{1, 2}));
  EXPECT_TRUE(ArrayUtil::arrayContainsArray(std::vector<int>{2, 2}, std::vector<int>{2}));
  EXPECT_TRUE(ArrayUtil::arrayContainsArray(std::vector<int>{}, std::vector<int>{}));
  EXPECT_TRUE(ArrayUtil::arrayContainsValue(std::vector<std::string>{"a", "bc"}, std::string("bc")));

  // Objects occur only as themselves: an equal-looking other object does not.
  auto a = std::make_shared<int>(1), twin = std::make_shared<int>(1);
  std::vector<std::shared_ptr<int>> objects{a};
  EXPECT_TRUE(ArrayUtil::arrayContainsValue(objects, a));
  EXPECT_FALSE(ArrayUtil::arrayContainsValue(objects, twin));
}

TEST(ArrayUtil, RemovalAndClearingWorkInPlace) {
  auto a = std::make_shared<int>(1), b = std::make_shared<int>(2), c = std::make_shared<int>(3);
  std::vector<std::shared_ptr<int>> arr{a, b, a, c};
  std::vector<std::shared_ptr<int>>& other = arr;  // another holder of the same list
  // One entry in the second list removes every match: both occurrences of a go, while b and c keep
  // their order.
  ArrayUtil::removeArrayFromArray(arr, std::vector<std::shared_ptr<int>>{a});
  EXPECT_EQ(other, (std::vector<std::shared_ptr<int>>{b, c}));

  // The neighbouring 4s matter: a forward loop that erases and then steps on would skip the second
  // of them and leave {1, 4, 2}.
  std::vector<int> nums{4, 1, 4, 4, 2};
  ArrayUtil::removeValueFromArray(nums, 4);
  EXPECT_EQ(nums, (std::vector<int>{1, 2}));
  ArrayUtil::removeArrayFromArray(nums, std::vector<int>{9});
  EXPECT_EQ(nums, (std::vector<int>{1, 2}));

  // Copied before the clear, so the last check shows that the copy owns its elements.
  std::vector<int> copy = ArrayUtil::copyArray(nums);
  ArrayUtil::clear(nums);
  EXPECT_TRUE(nums.empty());
  EXPECT_EQ(copy, (std::vector<int>{1, 2}));
}

TEST(StringUtil, PrefixAndSubstring) {
  EXPECT_TRUE(StringUtil::beginsWith("weight_10g", "weight"));
  EXPECT_FALSE(StringUtil::beginsWith("weight", "weight_10g"));
  EXPECT_TRUE(StringUtil::beginsWith("abc", ""));
  EXPECT_TRUE(StringUtil::contains("12.50", "."));
  EXPECT_FALSE(StringUtil::contains("1250", "."));
  EXPECT_TRUE(StringUtil::contains("砝码10g", "码1"));
}

TEST(ByteArrayUtil, ZlibHeaderCheck) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    bool zlib;
  };
  // A header passes when it has two bytes, the low half of the first is 8, the high half is at
  // most 7, and both bytes read as one big-endian number divide by 31. 0x789C is 30876 = 31 × 996
  // and passes; 0x789D leaves 1. The bytes 00 00 divide by 31 as well, so it is the method that
  // turns raw pixels away.
  const Case cases[] = {
      {{0x78, 0x9C, 0x01}, true},   // default compression
      {{0x78, 0x01}, true},         // fastest
      {{0x78, 0xDA}, true},         // best
      {{0x08, 0x1D}, true},         // smallest window
      {{0x00, 0x00, 0xFF}, false},  // raw pixels
      {{0x78, 0x9D}, false},        // check bits wrong
      {{0x88, 0x98}, false},        // window too large (0x8898 is 31 × 1128)
      {{0x79, 0x18}, false},        // method 9 (0x7918 is 31 × 1000)
      {{0x78}, false},              // too short
      {{}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ByteArrayUtil::isCompressByZlib(ByteArray(c.bytes)), c.zlib);

  ByteArray packed;
  packed.writeUTFBytes("pixels pixels pixels");
  packed.compress();
  packed.setPosition(5);  // the check reads from the start and leaves the position
  EXPECT_TRUE(ByteArrayUtil::isCompressByZlib(packed));
  EXPECT_EQ(packed.position(), 5u);
}

TEST(MathUtil, RoundingTakesHalvesUpward) {
  struct Case {
    double value;
    unsigned digits;
    double want;
  };
  // The wanted values follow floor(value × 10^digits + 0.5) / 10^digits: -2.5 gives floor(-2.0) =
  // -2, while -2.5001 gives -3. 2.375 and -0.25 are exact in binary, so they are true ties.
  const Case cases[] = {
      {2.5, 0, 3},  {-2.5, 0, -2}, {2.4999, 0, 2},   {-2.5001, 0, -3}, {0.5, 0, 1},
      {-0.5, 0, 0}, {7, 0, 7},     {2.375, 2, 2.38}, {-0.25, 1, -0.2}, {3.14159, 3, 3.142},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(MathUtil::roundingFloat(c.value, c.digits), c.want) << c.value;
}
