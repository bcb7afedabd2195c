// Tolerant taps, dashes, rectangle images, picture cutting by name prefix and
// the system's buttons.

#include <gtest/gtest.h>

#include "mech/util/ControlsViewUtil.h"
#include "mech/util/EventUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/util/PNGManager.h"
#include "platform/core/Context.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"

namespace {

using mech::EventUtil;
using platform::display::TouchPhase;

// Sends touches through a real touch processor to a 400 by 400 target on a stage, so taps are
// recognised from separate phases just as in use. The context is reset on both sides of a test to
// keep registrations from leaking into the next.
class TapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::core::Context::current().reset();
    stage = platform::display::Stage::create(2048, 1536);
    target = platform::display::Quad::create(400, 400, 0xFF0000);
    stage->addChild(target);
    // Made from the stage and declared after it, so it is also destroyed before the stage.
    touches = std::make_unique<platform::display::TouchProcessor>(*stage);
  }
  void TearDown() override { platform::core::Context::current().reset(); }
  void step(TouchPhase phase, double x, double y) {
    // Each phase is processed by itself for finger 0, with the clock moved on by 16 first.
    touches->enqueue(0, phase, x, y);
    touches->process(now += 16);
  }
  std::shared_ptr<platform::display::Stage> stage;
  std::shared_ptr<platform::display::Quad> target;
  std::unique_ptr<platform::display::TouchProcessor> touches;
  double now = 0;
};

TEST_F(TapTest, MovementWithinTheDistanceStillTaps) {
  int taps = 0;
  auto onClick = EventUtil::callback([&](auto&) { ++taps; });
  EventUtil::addClickTouchEvent(target, onClick);
  EventUtil::addClickTouchEvent(target, onClick);  // once per pair
  step(TouchPhase::Began, 100, 100);
  // Exactly 30 from the press point still counts as a tap; the limit is inclusive.
  step(TouchPhase::Moved, 130, 100);
  step(TouchPhase::Ended, 130, 100);
  EXPECT_EQ(taps, 1);
  step(TouchPhase::Began, 100, 100);
  // Going too far once spoils the tap for good. Checking only the release point, which is back at
  // 100, would wrongly count it.
  step(TouchPhase::Moved, 131, 100);  // 31 away, then back
  step(TouchPhase::Moved, 100, 100);
  step(TouchPhase::Ended, 100, 100);
  EXPECT_EQ(taps, 1);
  // A single removal is enough after the double add, since the pair was stored once.
  EventUtil::removeClickTouchEvent(target, onClick);
  EXPECT_EQ(EventUtil::registrations(*target), 0u);
  step(TouchPhase::Began, 100, 100);
  step(TouchPhase::Ended, 100, 100);
  EXPECT_EQ(taps, 1);
}

TEST_F(TapTest, RemovingOneCallbackLeavesTheOther) {
  int a = 0, b = 0;
  auto ca = EventUtil::callback([&](auto&) { ++a; });
  auto cb = EventUtil::callback([&](auto&) { ++b; });
  EventUtil::addClickTouchEvent(target, ca);
  EventUtil::addClickTouchEvent(target, cb);
  EventUtil::removeClickTouchEvent(target, ca);
  step(TouchPhase::Began, 10, 10);
  step(TouchPhase::Ended, 10, 10);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST(ImageUtilTest, DashesStartAtTheFirstPointAndStopAtTheLast) {
  auto d = mech::ImageUtil::dashes({0, 0}, {12, 0});
  // The defaults here are a dash of 5 and a gap of 5: 0 to 5, a gap to 10, then a last dash cut
  // short at 12.
  ASSERT_EQ(d.size(), 2u);
  EXPECT_DOUBLE_EQ(d[0].first.x, 0);
  EXPECT_DOUBLE_EQ(d[0].second.x, 5);
  EXPECT_DOUBLE_EQ(d[1].first.x, 10);
  EXPECT_DOUBLE_EQ(d[1].second.x, 12);
  // The line is 50 long (30, 40, 50), so dashes of 10 without gaps fill it with five, the last
  // ending on the end point.
  auto diagonal = mech::ImageUtil::dashes({0, 0}, {30, 40}, 10, 0);
  EXPECT_EQ(diagonal.size(), 5u);
  EXPECT_DOUBLE_EQ(diagonal.back().second.y, 40);
  EXPECT_TRUE(mech::ImageUtil::dashes({0, 0}, {10, 0}, 0, 5).empty());  // no endless loop
}

TEST(ImageUtilTest, RectangleImagesAreOpaqueAtTheirSize) {
  platform::core::Context::current().reset();
  // The trailing 0 does not make the image transparent; its alpha still reads 1.
  auto img = mech::ImageUtil::getRectImage(40, 30, 0x00FF00, 0);
  EXPECT_EQ(img->width(), 40);
  EXPECT_EQ(img->height(), 30);
  EXPECT_EQ(img->alpha(), 1);
}

TEST(PNGManagerTest, NamesMatchByPrefixInDocumentOrder) {
  platform::render::Pixels atlas(8, 4);
  // Each red byte encodes its own position, x * 10 + y, so a copied pixel tells where it came
  // from: 40 is column 4, row 0.
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 4; ++y) atlas.rgba[(std::size_t(y) * 8 + x) * 4] = std::uint8_t(x * 10 + y);
  mech::PNGManager png(atlas, R"(<TextureAtlas imagePath="a.png">
      <SubTexture name="wheel_big" x="4" y="0" width="4" height="4"/>
      <SubTexture name="wheel" x="0" y="0" width="2" height="2"><Extra k="1"/></SubTexture>
    </TextureAtlas>)");
  // "wheel" also exists as an exact name, but "wheel_big" starts with it and comes first, so its 4
  // by 4 region is taken. The extra 1 widens the result to 5.
  auto p = png.getBitmapData("wheel", 1, 0);
  EXPECT_EQ(p.width, 5);
  EXPECT_EQ(p.height, 4);
  EXPECT_EQ(p.rgba[0], 40);                        // the region of "wheel_big", at the top-left
  EXPECT_EQ(p.rgba[(std::size_t(4)) * 4 + 3], 0);  // the added column is transparent
  // No entry starts with "wheel_s", and a miss gives an empty picture.
  EXPECT_EQ(png.getBitmapData("wheel_s").width, 0);
  EXPECT_EQ(png.entries()[1].second["childArr"][std::size_t(0)]["nodeName"].toString(), "Extra");
  mech::PNGManager bad(atlas, R"(<a><b name="huge" x="0" y="0" width="1e12" height="1"/></a>)");
  EXPECT_EQ(bad.getBitmapData("huge").width, 0);
}

TEST(ControlsViewUtilTest, ButtonShowsItsOwnLabel) {
  platform::core::Context::current().reset();
  // The callback's 99 does not win: the size passed as an argument, 30, is what the label ends up
  // with.
  auto b = mech::ControlsViewUtil::simpleButton("OK", 30, [](platform::ui::ButtonParams& p) { p.size = 99; });
  EXPECT_EQ(b->label(), "OK");
  EXPECT_EQ(b->textFormat()->size(), 30);
  EXPECT_EQ(b->textFormat()->letterSpacing(), 2);
  auto label = mech::ControlsViewUtil::createLabel("Arial", 20, 0xFFFFFF, "left");
  EXPECT_EQ(label->textFormat()->align(), "left");
  platform::core::Context::current().reset();
}

}  // namespace
