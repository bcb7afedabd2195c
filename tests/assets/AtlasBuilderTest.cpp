// The atlas builder: trimmed, packed pictures come back pixel for pixel after
// a trip through the PNG and descriptor files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assettools/AtlasBuilder.h"
#include "assettools/AtlasDescriptor.h"
#include "assettools/PngCodec.h"

namespace fs = std::filesystem;
using namespace assettools;

namespace {

// Widths in pixels of the transparent margin on each side of a test picture. left + right must
// stay below the picture's width, and top + bottom below its height, or picture() draws nothing.
struct Borders {
  int left, top, right, bottom;
};

// A picture whose every pixel differs from its neighbours (so a shifted region
// shows), with partly transparent pixels inside and fully transparent borders.
RgbaImage picture(int width, int height, Borders b, int seed) {
  // The loops below write only inside the borders, so the margins keep the pixels the image was
  // created with, and the trimming tests rely on those being transparent.
  RgbaImage img(width, height);
  for (int y = b.top; y < height - b.bottom; ++y) {
    for (int x = b.left; x < width - b.right; ++x) {
      uint8_t* p = img.pixel(x, y);
      p[0] = static_cast<uint8_t>(x * 7 + seed);
      p[1] = static_cast<uint8_t>(y * 13 + seed * 3);
      p[2] = static_cast<uint8_t>((x ^ y) + seed * 5);
      // The alpha stays between 1 and 255, never 0, so the drawn area ends exactly where the
      // borders begin. At x = 0, y = 0 with seed 1 it is 1 + 1 % 255 = 2.
      p[3] = static_cast<uint8_t>(1 + (x * 31 + y * 17 + seed) % 255);
    }
  }
  return img;
}

bool samePixels(const RgbaImage& a, const RgbaImage& b) {
  // The sizes are compared as well as the bytes because a 2x8 and a 4x4 picture hold equally many
  // bytes.
  return a.width() == b.width() && a.height() == b.height() && a.bytes() == b.bytes();
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one covering x
// 0 to 3 (width 4) and one starting at x = 4 give 4 < 4, which is false.
bool overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// v & (v - 1) clears the lowest set bit, which leaves zero only if there was just one: 64 & 63 is
// 0, while 96 & 95 is 64. Zero would pass that test too, hence v > 0.
bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

class AtlasBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so different tests of this fixture do not write over
    // each other's atlas.png and atlas.xml.
    dir_ = fs::temp_directory_path() /
           ("lb_atlas_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes a page and its descriptor, then reads both back.
  std::pair<RgbaImage, std::vector<AtlasRegion>> roundTrip(const RgbaImage& page,
                                                           const std::vector<AtlasRegion>& regions) {
    const fs::path png = dir_ / "atlas.png", xml = dir_ / "atlas.xml";
    std::string error;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns one.
    EXPECT_TRUE(PngCodec::write(png.string(), page, &error)) << error;
    // The stream is a temporary, destroyed at the end of this statement, so the descriptor is
    // flushed and closed before readText() opens it below.
    std::ofstream(xml, std::ios::binary) << AtlasDescriptor::toXml("atlas.png", regions);
    auto readPage = PngCodec::read(png.string(), &error);
    auto readRegions = AtlasDescriptor::parse(readText(xml), &error);
    EXPECT_TRUE(readPage && readRegions) << error;
    // After a failed read the caller gets an empty page and an empty list instead of an access to
    // an empty optional, and its own check of the region count then stops the test.
    return {readPage.value_or(RgbaImage()), readRegions.value_or(std::vector<AtlasRegion>{})};
  }

  fs::path dir_;
};

TEST_F(AtlasBuilderTest, EveryPictureComesBackPixelForPixelFromTheFiles) {
  AtlasBuilder builder;
  std::map<std::string, RgbaImage> sources;
  const Borders borderCases[] = {{0, 0, 0, 0}, {3, 0, 0, 0}, {0, 5, 2, 0}, {4, 4, 4, 4}, {1, 0, 7, 9}};
  for (int i = 0; i < 40; ++i) {
    // Widths run from 1 to 90, with 120 more for every fifth picture, and heights from 1 to 70.
    // For i = 7 this gives 1 + 259 % 90 = 80 by 1 + 371 % 70 = 22.
    const int w = 1 + (i * 37) % 90 + (i % 5 == 0 ? 120 : 0);
    const int h = 1 + (i * 53) % 70;
    Borders b = borderCases[i % 5];
    // Borders that would use up the whole picture are dropped. Picture 4 is 59x3 and its case asks
    // for 9 rows at the bottom, so it is drawn without borders.
    if (b.left + b.right >= w || b.top + b.bottom >= h) b = {0, 0, 0, 0};
    const std::string name = "tex" + std::to_string(i);
    sources[name] = picture(w, h, b, i);
    builder.add(name, sources[name]);
  }
  sources["blank"] = RgbaImage(12, 8);  // nothing opaque at all
  builder.add("blank", sources["blank"]);

  std::string error;
  auto result = builder.build({}, &error);
  ASSERT_TRUE(result) << error;
  EXPECT_TRUE(isPowerOfTwo(result->base.width()) && isPowerOfTwo(result->base.height()));
  // A page cut below its lowest region: the same regions, as wide, as tall
  // as that region and its border need (a multiple of 4 px).
  AtlasBuilder::Options cut;
  cut.cutHeight = true;
  // A second build from the same builder: the first one must leave the added pictures in place.
  auto shorter = builder.build(cut, &error);
  ASSERT_TRUE(shorter) << error;
  EXPECT_EQ(shorter->base.width(), result->base.width());
  int lowest = 0;
  for (const AtlasRegion& r : shorter->regions) lowest = std::max(lowest, r.rect.y + r.rect.height);
  EXPECT_EQ(shorter->base.height() % 4, 0);
  EXPECT_GE(shorter->base.height(), lowest + 2);
  // Together with the check above this leaves four possible heights, of which exactly one is a
  // multiple of 4. With lowest = 61 the range is 63 to 66, so the page must be 64 tall.
  EXPECT_LT(shorter->base.height(), lowest + 2 + 4);
  EXPECT_EQ(shorter->regions.size(), result->regions.size());
  // The lists are paired by index, so both builds must also give their regions in the same order.
  for (std::size_t i = 0; i < shorter->regions.size(); ++i)
    EXPECT_TRUE(samePixels(AtlasDescriptor::extract(shorter->base, shorter->regions[i]),
                           AtlasDescriptor::extract(result->base, result->regions[i])));

  auto [page, regions] = roundTrip(result->base, result->regions);
  // Each name needs a region of its own, the fully transparent "blank" included: 41 in all.
  ASSERT_EQ(regions.size(), sources.size());
  for (const AtlasRegion& r : regions) {
    SCOPED_TRACE(r.name);
    // extract() has to give back the picture at its full size, trimmed borders included, since
    // samePixels() compares the dimensions with the untrimmed source.
    EXPECT_TRUE(samePixels(AtlasDescriptor::extract(page, r), sources.at(r.name)));
    // These four limits leave room inside the page for the one-pixel ring around the region.
    EXPECT_GE(r.rect.x, 1);
    EXPECT_GE(r.rect.y, 1);
    EXPECT_LE(r.rect.x + r.rect.width, page.width() - 1);
    EXPECT_LE(r.rect.y + r.rect.height, page.height() - 1);
  }
  // Regions with their one-pixel edge ring never touch each other.
  for (size_t i = 0; i < regions.size(); ++i) {
    for (size_t j = i + 1; j < regions.size(); ++j) {
      const PixelRect a = regions[i].rect, b = regions[j].rect;
      // Each rectangle grows by one pixel on every side, so two regions need at least two free
      // pixels between them. If one ends before x = 10, a neighbour at x = 11 fails (10 < 11) and
      // one at x = 12 passes.
      EXPECT_FALSE(overlap({a.x - 1, a.y - 1, a.width + 2, a.height + 2},
                           {b.x - 1, b.y - 1, b.width + 2, b.height + 2}))
          << regions[i].name << " and " << regions[j].name;
    }
  }
}

TEST_F(AtlasBuilderTest, TrimmedBordersBecomeTheFrame) {
  struct Case {
    Borders borders;
    bool trim;
    PixelRect stored;  // width and height only
    bool trimmed;
    // The whole picture as seen from the stored region's top left corner. Cutting 3 columns on the
    // left and 2 rows on top of a 20x10 picture stores 17x8 with the frame at -3, -2; cutting only
    // right or bottom leaves the frame at 0, 0.
    PixelRect frame;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, true, {0, 0, 20, 10}, false, {0, 0, 20, 10}},
      {{3, 2, 0, 0}, true, {0, 0, 17, 8}, true, {-3, -2, 20, 10}},
      {{0, 0, 5, 4}, true, {0, 0, 15, 6}, true, {0, 0, 20, 10}},
      {{2, 1, 2, 1}, true, {0, 0, 16, 8}, true, {-2, -1, 20, 10}},
      {{2, 1, 2, 1}, false, {0, 0, 20, 10}, false, {0, 0, 20, 10}},
  };
  for (const Case& c : cases) {
    // A new builder for each case, so that region 0 is the picture just added.
    AtlasBuilder builder;
    builder.add("t", picture(20, 10, c.borders, 1), c.trim);
    auto result = builder.build({});
    ASSERT_TRUE(result);
    const AtlasRegion& r = result->regions.at(0);
    EXPECT_EQ(r.rect.width, c.stored.width);
    EXPECT_EQ(r.rect.height, c.stored.height);
    EXPECT_EQ(r.trimmed, c.trimmed);
    EXPECT_EQ(r.frame, c.frame);
  }
}

TEST_F(AtlasBuilderTest, AVariantPageSharesEveryRegionAndReplacesOnlyItsOwnPictures) {
  AtlasBuilder builder;
  const RgbaImage same = picture(30, 20, {2, 2, 2, 2}, 1);
  const RgbaImage chinese = picture(40, 16, {10, 0, 0, 0}, 2);
  const RgbaImage english = picture(40, 16, {0, 0, 12, 3}, 3);  // drawn elsewhere in the frame
  const RgbaImage onlyEnglish = picture(8, 8, {0, 0, 0, 0}, 4);
  builder.add("same", same);
  builder.add("label", chinese);
  builder.declareVariant("en");
  // The Chinese label draws columns 10 to 39 and rows 0 to 15, the English one columns 0 to 27 and
  // rows 0 to 12. A region trimmed to either alone would cut the other; together they need the
  // full 40x16.
  builder.addVariant("en", "label", english);
  builder.addVariant("en", "extra", onlyEnglish);
  auto result = builder.build({});
  ASSERT_TRUE(result);
  ASSERT_EQ(result->variants.count("en"), 1u);
  const RgbaImage& en = result->variants.at("en");
  // "same", "label" and "extra": a picture known only to the variant still takes a place in the
  // shared layout.
  ASSERT_EQ(result->regions.size(), 3u);
  for (const AtlasRegion& r : result->regions) {
    SCOPED_TRACE(r.name);
    if (r.name == "same") {
      EXPECT_TRUE(samePixels(AtlasDescriptor::extract(result->base, r), same));
      // The variant was given no picture of this name, so its page must show the base one.
      EXPECT_TRUE(samePixels(AtlasDescriptor::extract(en, r), same));
    } else if (r.name == "label") {
      // One region holds both pictures: the trim keeps what either draws.
      EXPECT_TRUE(samePixels(AtlasDescriptor::extract(result->base, r), chinese));
      EXPECT_TRUE(samePixels(AtlasDescriptor::extract(en, r), english));
    } else {
      EXPECT_EQ(r.name, "extra");
      EXPECT_TRUE(samePixels(AtlasDescriptor::extract(en, r), onlyEnglish));
    }
  }
  EXPECT_FALSE(builder.warnings().empty());  // the name only the variant has is reported
}

TEST_F(AtlasBuilderTest, ARepeatedNameOrAnOversizedSetIsRefused) {
  std::string error;
  AtlasBuilder twice;
  twice.add("a", picture(4, 4, {0, 0, 0, 0}, 1));
  twice.add("a", picture(4, 4, {0, 0, 0, 0}, 2));
  // The repeated name is reported by build(), which returns no result and names the picture in the
  // error.
  EXPECT_FALSE(twice.build({}, &error));
  EXPECT_NE(error.find("a"), std::string::npos);

  AtlasBuilder big;
  big.add("wide", picture(300, 10, {0, 0, 0, 0}, 1));
  AtlasBuilder::Options small;
  // The picture is 300 pixels wide, so no page with sides of at most 256 can hold it.
  small.maxSide = 256;
  EXPECT_FALSE(big.build(small, &error));
}

TEST_F(AtlasBuilderTest, TheDescriptorReadsBackAsWritten) {
  // The names need XML escaping (& and <>) and non-ASCII text to survive, and the trimmed entry
  // has negative frame offsets. An untrimmed region must read back with a frame of its own size at
  // 0, 0.
  const std::vector<AtlasRegion> regions = {
      {"plain", {2, 3, 40, 50}, false, {0, 0, 40, 50}},
      {"trimmed & <named>", {50, 3, 10, 12}, true, {-4, -1, 20, 14}},
      {"弹簧", {70, 3, 5, 5}, false, {0, 0, 5, 5}},
  };
  std::string error;
  auto parsed = AtlasDescriptor::parse(AtlasDescriptor::toXml("x.png", regions), &error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(*parsed, regions);
  // One text is well-formed XML with the wrong root, the next breaks off inside a tag; both must
  // give an empty result, here without an error string to fill.
  EXPECT_FALSE(AtlasDescriptor::parse("<notAnAtlas/>"));
  EXPECT_FALSE(AtlasDescriptor::parse("<TextureAtlas><SubTexture"));
}

}  // namespace
