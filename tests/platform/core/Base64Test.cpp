/*
 * Checks Base64 in both directions against fixed pairs, then what the decoder refuses and what it
 * tolerates.
 */
#include <gtest/gtest.h>

#include "platform/core/Base64.h"

namespace base64 = platform::core::base64;

TEST(Base64, KnownTextsBothWays) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"测试", "5rWL6K+V"},
  };
  for (auto& [plain, coded] : cases) {
    EXPECT_EQ(base64::encode(plain), coded);
    auto back = base64::decode(coded);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), plain);
  }
}

TEST(Base64, RefusesBadInputAndSkipsWhiteSpace) {
  EXPECT_FALSE(base64::decode("Zm9v!"));
  // One character carries six bits, too few for a byte.
  EXPECT_FALSE(base64::decode("Z"));
  EXPECT_FALSE(base64::decode("Zg==Zg"));
  // The line break is skipped, and the missing padding after the last two characters is accepted.
  auto spaced = base64::decode("Zm9v\nYg");
  ASSERT_TRUE(spaced);
  EXPECT_EQ(std::string(spaced->begin(), spaced->end()), "foob");
}
