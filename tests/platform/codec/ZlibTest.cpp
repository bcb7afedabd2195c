/*
 * Runs zlib streams through compress and uncompress, with a fixed stream from elsewhere so that
 * the two are not checked just against each other.
 */
#include <gtest/gtest.h>

#include "platform/codec/Bytes.h"
#include "platform/core/Zlib.h"

using namespace platform::core;
using testing_bytes::ascii;
using testing_bytes::hex;

namespace {

// The zlib stream of "hello": header 78 9C, deflate data, Adler-32 062C0215.
const char* kHello = "78 9C CB 48 CD C9 C9 07 00 06 2C 02 15";

TEST(Zlib, InflatesAStreamWrittenElsewhere) {
  auto out = zlib::uncompress(hex(kHello));
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, ascii("hello"));
}

TEST(Zlib, RoundTripsLargeAndEmptyData) {
  std::vector<std::uint8_t> big(3 << 20);
  // Neighbouring bytes differ by 187 or 188 modulo 256, so the data has no runs, and the fixed
  // formula makes a failure repeatable.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
  for (const auto& data : {big, std::vector<std::uint8_t>{}}) {
    auto packed = zlib::compress(data);
    auto out = zlib::uncompress(packed);
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, data);
  }
}

TEST(Zlib, RefusesWhatIsNotASoundStream) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  auto wrongCheck = hex(kHello);
  wrongCheck.back() ^= 1;
  auto truncated = hex(kHello);
  // This cuts into the checksum alone: the deflate data is complete, and the stream must still be
  // refused.
  truncated.resize(truncated.size() - 3);
  // The header, read as a 16-bit number, must be a multiple of 31: 0x789C is 31 * 996, 0x789D is
  // not. 88 98 and 78 BB pass that sum, so they reach the checks for the window size and the
  // preset dictionary.
  const Case cases[] = {
      {"empty", {}},
      {"plain text", ascii("<root/>")},
      {"header check bits wrong", hex("78 9D CB 48 CD C9 C9 07 00 06 2C 02 15")},
      {"not deflate", hex("79 9C CB 48")},
      {"window too large", hex("88 98 CB 48")},
      {"preset dictionary", hex("78 BB 00 00 00 00")},
      {"gzip stream", hex("1F 8B 08 00 00 00 00 00")},
      {"raw deflate", hex("CB 48 CD C9 C9 07 00")},
      {"wrong Adler-32", wrongCheck},
      {"truncated", truncated},
      {"header only", hex("78 9C")},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(zlib::uncompress(c.bytes, zlib::kDefaultMaxOutput, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(Zlib, OutputIsBounded) {
  auto bomb = zlib::compress(std::vector<std::uint8_t>(1 << 20, 0));
  EXPECT_LT(bomb.size(), 2000u);
  std::string error;
  EXPECT_FALSE(zlib::uncompress(bomb, 1000, &error));
  EXPECT_NE(error.find("limit"), std::string::npos);
  // The limit is inclusive: exactly 1048576 bytes of output pass a limit of 1 << 20.
  EXPECT_TRUE(zlib::uncompress(bomb, 1 << 20));
}

}  // namespace
