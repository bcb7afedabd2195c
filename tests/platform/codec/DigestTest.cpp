/*
 * Compares the digests with known values and checks random bytes by their length, alphabet and
 * lack of repeats, since their content cannot be predicted.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Digest.h"
#include "platform/core/RandomBytes.h"

using namespace platform::core;

namespace {

TEST(Digest, KnownValues) {
  EXPECT_EQ(digest::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(digest::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // The byte overload must give the same digest as the text overload.
  EXPECT_EQ(digest::md5Hex(std::vector<std::uint8_t>{'a', 'b', 'c'}), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(digest::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(digest::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(RandomBytes, LengthAndSpread) {
  EXPECT_EQ(randomBytes(0).size(), 0u);
  EXPECT_EQ(randomBytes(1000).size(), 1000u);
  std::string token = randomHex(32);
  EXPECT_EQ(token.size(), 64u);
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
  std::set<std::string> seen;
  // The set drops duplicates, so one repeated draw would leave fewer than 50 entries.
  for (int i = 0; i < 50; ++i) seen.insert(randomHex(16));
  EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
