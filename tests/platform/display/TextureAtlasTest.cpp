/*
 * Loads a small atlas from a picture and its XML descriptor, then checks name lookup, trimmed
 * sizes, refused input and disposal. The atlas hands out regions that share its texture, so the
 * last test disposes of single users and looks at the rest. Loading gives null when the picture
 * cannot be read, so each test asserts the atlas before using it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/display/Image.h"
#include "platform/display/TextureAtlas.h"

namespace platform::display {
namespace {

std::string fixture(const std::string& name) {
  // The environment variable wins over the directory fixed at build time.
  const char* src = std::getenv("LABBENCH_SOURCE_DIR");
  return std::string(src ? src : LB_DEFAULT_SOURCE_DIR) + "/tests/fixtures/atlas/" + name;
}

std::string readAll(const std::string& path) {
  // A file that cannot be opened yields an empty string, not an error.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::shared_ptr<TextureAtlas> loadFixture() {
  auto texture = Texture::fromFile(fixture("test_atlas.png"));
  if (!texture) return nullptr;
  return TextureAtlas::create(texture, readAll(fixture("test_atlas.xml")));
}

TEST(TextureAtlasTest, LooksUpByNameAndListsByPrefixInNameOrder) {
  auto atlas = loadFixture();
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->imagePath(), "test_atlas.png");
  auto gear = atlas->getTexture("gear0001");
  ASSERT_TRUE(gear);
  EXPECT_EQ(gear->region(), (Rectangle{32, 0, 32, 32}));
  EXPECT_EQ(gear, atlas->getTexture("gear0001"));  // one shared region
  EXPECT_EQ(atlas->getTexture("gear"), nullptr);   // exact names only

  // Case is ignored in the order, not in the prefix.
  EXPECT_EQ(atlas->getNames("gear"), (std::vector<std::string>{"gear0000", "gear0001"}));
  // With case folded, "Gear_big" follows "gear0001" because '0' sorts before '_'. Plain byte order
  // would put the capital first.
  EXPECT_EQ(atlas->getNames(), (std::vector<std::string>{"gear0000", "gear0001", "Gear_big", "weight"}));
  EXPECT_EQ(atlas->getTextures("gear").size(), 2u);
  EXPECT_TRUE(atlas->getTextures("nothing").empty());
}

TEST(TextureAtlasTest, TrimFrameGivesTheImageItsUntrimmedSize) {
  auto atlas = loadFixture();
  ASSERT_TRUE(atlas);
  auto weight = atlas->getTexture("weight");
  ASSERT_TRUE(weight && weight->frame());
  EXPECT_EQ(weight->width(), 48);
  EXPECT_EQ(weight->height(), 48);
  auto img = Image::create(weight);
  EXPECT_EQ(img->width(), 48);
  // Width and height come from the trim frame, but uv covers only the packed region, as fractions
  // of the atlas.
  auto uv = weight->uv();
  EXPECT_DOUBLE_EQ(uv.x, 0.5);
  EXPECT_DOUBLE_EQ(uv.width, 0.25);
  EXPECT_DOUBLE_EQ(uv.height, 0.5);
}

TEST(TextureAtlasTest, BrokenDescriptorsAndPicturesAreRefused) {
  auto tex = Texture::fromColor(4, 4, 0xFFFFFFFF);
  std::string error;
  EXPECT_EQ(TextureAtlas::create(tex, "<TextureAtlas><SubTexture", &error), nullptr);
  EXPECT_FALSE(error.empty());
  // Well-formed XML with the wrong root element is refused too, not just text cut short.
  EXPECT_EQ(TextureAtlas::create(tex, "<other/>", &error), nullptr);
  EXPECT_EQ(Texture::fromFile(fixture("test_atlas.xml")), nullptr);
  const char junk[] = "junk";
  EXPECT_EQ(Texture::fromBytes(junk, sizeof junk), nullptr);
}

TEST(TextureAtlasTest, DisposingARegionLeavesTheAtlasUsable) {
  auto atlas = loadFixture();
  ASSERT_TRUE(atlas);
  auto img = Image::create(atlas->getTexture("gear0000"));
  img->dispose();
  EXPECT_TRUE(atlas->getTexture("gear0000")->gpu());
  EXPECT_TRUE(atlas->texture()->gpu());
  // Here the region itself is disposed of, not an image using it. The atlas texture and the
  // sibling region must keep their GPU texture.
  atlas->getTexture("gear0001")->dispose();
  EXPECT_TRUE(atlas->texture()->gpu());
  EXPECT_TRUE(atlas->getTexture("gear0000")->gpu());
}

}  // namespace
}  // namespace platform::display
