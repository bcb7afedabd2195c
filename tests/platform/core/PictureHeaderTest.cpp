/*
 * Builds the first bytes of picture files by hand and checks the size read from them and the
 * decision to refuse them. The builders write just enough of a format to reach its width and
 * height, with no pixel data behind it. Sizes can therefore be huge without cost, and a refusal
 * has to come from the header alone. The side limit is shared state, set before a refusal is asked
 * for and put back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/PictureHeader.h"

namespace platform::core {
namespace {

using Bytes = std::vector<std::uint8_t>;

void be32(Bytes& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(std::uint8_t(v >> s));
}
void le16(Bytes& b, std::uint32_t v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
void le32(Bytes& b, std::uint32_t v) {
  le16(b, v & 0xffff);
  le16(b, v >> 16);
}
void text(Bytes& b, const std::string& t) { b.insert(b.end(), t.begin(), t.end()); }

// Ends after the height, at 24 bytes: signature 8, chunk length 4, chunk name 4, and two sizes of
// 4.
Bytes png(std::uint32_t w, std::uint32_t h) {
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  be32(b, 13);
  text(b, "IHDR");
  be32(b, w);
  be32(b, h);
  return b;
}
// An APP1 segment (as a camera's EXIF block) comes before the frame.
Bytes jpeg(std::uint32_t w, std::uint32_t h, std::uint8_t frame = 0xc2) {
  // The APP1 length 6 counts its own two bytes and the four of "Exif", so skipping it lands on the
  // FF before the frame marker. In the frame the precision byte 8 comes first, then the height
  // before the width.
  Bytes b = {0xff, 0xd8, 0xff, 0xe1, 0x00, 0x06, 'E', 'x', 'i', 'f', 0xff, 0xff, frame, 0x00, 0x11, 8};
  b.push_back(std::uint8_t(h >> 8));
  b.push_back(std::uint8_t(h));
  b.push_back(std::uint8_t(w >> 8));
  b.push_back(std::uint8_t(w));
  return b;
}
// A small screen with a global colour table and a comment, then its first image.
Bytes gif(std::uint32_t screenW, std::uint32_t screenH, std::uint32_t imageW, std::uint32_t imageH) {
  Bytes b;
  text(b, "GIF89a");
  le16(b, screenW);
  le16(b, screenH);
  // The flag 0x80 announces a global table of two colours, three bytes each, which has to be
  // skipped to reach the blocks.
  b.insert(b.end(), {0x80, 0, 0});
  b.insert(b.end(), 6, 0);  // two colours
  // A comment block: three bytes of text, then a zero that ends its sub-blocks.
  b.insert(b.end(), {0x21, 0xfe, 3, 'h', 'i', '!', 0});
  b.push_back(0x2c);
  le16(b, 0);
  le16(b, 0);
  le16(b, imageW);
  le16(b, imageH);
  b.push_back(0);
  return b;
}
// Three layouts share the first 20 bytes and differ in where and how the chunk stores its size.
Bytes webp(const std::string& chunk, std::uint32_t w, std::uint32_t h) {
  Bytes b;
  text(b, "RIFF");
  le32(b, 100);
  text(b, "WEBP");
  text(b, chunk);
  le32(b, 20);
  // Stores each side minus one in 24 bits, so 16777216 becomes FF FF FF.
  if (chunk == "VP8X") {
    le32(b, 0);
    for (std::uint32_t v : {w - 1, h - 1})
      b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16)});
  } else if (chunk == "VP8L") {
    b.push_back(0x2f);
    // Two 14-bit fields, each minus one: 16384 x 2 gives 0x3FFF | 1 << 14 = 0x7FFF.
    le32(b, (w - 1) | (h - 1) << 14);
  } else {
    // Three bytes of frame tag, then the start code 9D 01 2A, then the sizes as they are.
    b.insert(b.end(), {0, 0, 0, 0x9d, 0x01, 0x2a});
    le16(b, w);
    le16(b, h);
  }
  // Brings the lossless form from 25 bytes up to the 30 that the other two already have.
  b.resize(std::max<std::size_t>(b.size(), 30), 0);
  return b;
}
// A negative height means that the rows are stored from the top; the cast keeps its two's
// complement bits.
Bytes bmp(std::int32_t w, std::int32_t h) {
  Bytes b;
  text(b, "BM");
  le32(b, 0);
  le32(b, 0);
  le32(b, 54);
  le32(b, 40);
  le32(b, std::uint32_t(w));
  le32(b, std::uint32_t(h));
  return b;
}

TEST(PictureHeader, TheClaimedSizeIsReadFromEveryKnownFormat) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::uint64_t width, height;
  };
  // A GIF counts with the larger of its screen and its first image: 2 x 2 with an image of 65535 x
  // 65535 gives the latter, 30 x 20 with one of 5 x 5 the former.
  const Case cases[] = {
      {"PNG", png(30000, 20), 30000, 20},
      {"progressive JPEG after an EXIF block", jpeg(640, 65535), 640, 65535},
      {"baseline JPEG", jpeg(7, 9, 0xc0), 7, 9},
      {"GIF whose first image outgrows its screen", gif(2, 2, 65535, 65535), 65535, 65535},
      {"GIF", gif(30, 20, 5, 5), 30, 20},
      {"WebP, extended", webp("VP8X", 16777216, 3), 16777216, 3},
      {"WebP, lossless", webp("VP8L", 16384, 2), 16384, 2},
      {"WebP, lossy", webp("VP8 ", 300, 16383), 300, 16383},
      {"BMP stored from the top", bmp(2, -40000), 2, 40000},
  };
  for (const Case& c : cases) {
    auto size = PictureHeader::read(c.bytes);
    ASSERT_TRUE(size) << c.what;
    EXPECT_EQ(size->width, c.width) << c.what;
    EXPECT_EQ(size->height, c.height) << c.what;
  }
}

TEST(PictureHeader, APictureIsRefusedBeforeDecodingPastTheTextureLimitOrThePixelBudget) {
  struct Case {
    const char* what;
    Bytes bytes;
    int maxSide;
    bool refused;
  };
  // Two limits work together. 4096 x 4096, or 16777216 pixels, passes, while 8192 x 4096 is within
  // a side limit of 16384 but has twice the pixels and is refused. A header that gives no size is
  // refused too, as is a segment length of 0, less than the two bytes the length itself takes.
  const Case cases[] = {
      {"the largest picture of the program", png(4096, 4096), 4096, false},
      {"a side one past the default limit", png(4097, 1), 4096, true},
      {"a platform that takes 2048", png(2049, 1), 2048, true},
      {"30000 x 30000", png(30000, 30000), 2048, true},
      {"65535 x 65535", png(65535, 65535), 2048, true},
      {"20000 x 20000", jpeg(20000, 20000), 2048, true},
      {"a platform that takes larger textures", png(4096, 4096), 16384, false},
      {"within its sides, past the budget", png(8192, 4096), 16384, true},
      {"a platform that takes smaller textures", png(1025, 8), 1024, true},
      {"a GIF whose image outgrows its screen", gif(2, 2, 30000, 30000), 2048, true},
      {"a WebP canvas past the limit", webp("VP8X", 20000, 20000), 2048, true},
      {"an upside-down BMP past the limit", bmp(4, -30000), 2048, true},
      {"a header cut short",
       [] {
         Bytes b = png(8, 8);
         // Ends after the width, so the height is missing.
         b.resize(20);
         return b;
       }(),
       2048, true},
      {"a JPEG that reaches its scan without a frame", {0xff, 0xd8, 0xff, 0xda, 0, 2, 0, 0}, 2048, true},
      {"a JPEG whose segment claims no length", {0xff, 0xd8, 0xff, 0xe0, 0, 0, 0, 0}, 2048, true},
      {"a format the program does not read", Bytes{'P', '6', '\n', '9', ' ', '9', '\n'}, 2048, true},
      {"nothing", Bytes{}, 2048, true},
  };
  for (const Case& c : cases) {
    PictureHeader::setMaxSide(c.maxSide);
    const auto why = PictureHeader::refusal(c.bytes);
    EXPECT_EQ(why.has_value(), c.refused) << c.what << (why ? ": " + *why : "");
  }
  // Also puts the shared limit back to its default, on which the last check relies.
  PictureHeader::setMaxSide(0);
  EXPECT_EQ(PictureHeader::maxSide(), PictureHeader::kDefaultMaxSide) << "no report: the default";
  EXPECT_NE(PictureHeader::refusal(png(30000, 30000))->find("texture limit of 4096"), std::string::npos);
}

}  // namespace
}  // namespace platform::core
