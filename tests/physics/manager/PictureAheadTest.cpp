#include "physics/manager/PictureAhead.h"

#include <gtest/gtest.h>

#include <thread>

#include "physics/command/PhysicsInitViewCommand.h"
#include "platform/core/Context.h"
#include "platform/render/ImageCodec.h"
#include "support/TempDir.h"

using physics::PictureAhead;

namespace {

class PictureAheadTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::core::Context::current().reset(); }
  void TearDown() override { platform::core::Context::current().reset(); }
  static constexpr const char* kPage = physics::PhysicsInitViewCommand::SYSTEM_FONT_PAGE;
};

}  // namespace

// Decoded ahead or on registration, the font's page is the same picture; a
// key with nothing built in gives no picture either way.
TEST_F(PictureAheadTest, APictureDecodedAheadIsTheBuiltInOne) {
  auto plain = PictureAhead::take(kPage).make();
  ASSERT_TRUE(plain);
  PictureAhead::start(kPage);
  PictureAhead::start(kPage);  // started once
  auto ahead = PictureAhead::take(kPage).make();
  ASSERT_TRUE(ahead);
  EXPECT_EQ(ahead->width(), plain->width());
  EXPECT_EQ(ahead->height(), plain->height());
  EXPECT_EQ(ahead->width(), 2048);
  // Taken while it may still be decoding: the same pixels once drawn.
  EXPECT_EQ(ahead->gpu()->sourcePixels().rgba, plain->gpu()->sourcePixels().rgba);
  // Taken once: a second take decodes the bytes again.
  auto again = PictureAhead::take(kPage).make();
  ASSERT_TRUE(again);
  EXPECT_NE(again, ahead);

  PictureAhead::start("fonts/none.png");
  EXPECT_FALSE(PictureAhead::take("fonts/none.png").make());
}

// A picture file decoded ahead is ready once done and then taken as the
// file's own; one never started is read when it is made.
TEST_F(PictureAheadTest, AFileDecodedAheadIsReadyOnceDone) {
  test_support::TempDir dir;
  const std::string path = (dir.path() / "splash.png").string();
  ASSERT_TRUE(platform::render::ImageCodec::writePng(path, platform::render::Pixels(5, 3)));
  EXPECT_TRUE(PictureAhead::ready(path)) << "never started";
  PictureAhead::startFile(path);
  while (!PictureAhead::ready(path)) std::this_thread::yield();
  auto ahead = PictureAhead::take(path).make();
  ASSERT_TRUE(ahead);
  EXPECT_EQ(ahead->width(), 5);
  EXPECT_EQ(ahead->height(), 3);
  auto read = PictureAhead::take(path).make();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width(), 5);
  EXPECT_FALSE(PictureAhead::take((dir.path() / "none.png").string()).make());
}

// A program that ends while the page is still decoding waits for it.
TEST_F(PictureAheadTest, AResetWhileDecodingWaitsForTheThread) {
  PictureAhead::start(kPage);
  platform::core::Context::current().reset();
  EXPECT_TRUE(PictureAhead::take(kPage).make()) << "the bytes are still built in";
}
