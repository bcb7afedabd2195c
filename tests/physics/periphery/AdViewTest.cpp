// The advert view: the picture centred with the close mark on its corner,
// the click-through opened on a tap (http and https only), closing, and the
// size limits on what is decoded.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "support/TempDir.h"
#include "../ShellFixture.h"
#include "physics/data/AppStr.h"
#include "physics/manager/Picture.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/view/common_view/AdView.h"
#include "platform/core/Clock.h"
#include "platform/core/Context.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchProcessor.h"
#include "platform/render/ImageCodec.h"
#include "platform/runtime/RecordingUrlOpener.h"
#include "platform/runtime/RuntimeServices.h"

using namespace physics;
using platform::display::TouchPhase;

namespace {

// Puts AdView on a stage with a hand-driven clock and checks its layout, taps, closing and decode
// limits. pngOf makes the encoded picture bytes, show adds a view and runs the timers once so that
// the delayed decode happens, and touch and tap go through the touch processor as a finger would.
// Addresses the view opens land in a recorder that the tests read through `opened`. A test must
// call show before it looks at the picture, the close mark or the recorder.
std::vector<std::uint8_t> pngOf(int w, int h) {
  test_support::TempDir dir;
  const std::string file = (dir / "p.png").string();
  platform::render::Pixels pixels(w, h);
  // Starts at the fourth byte and steps by four, so only the alpha of each RGBA pixel is made
  // opaque.
  for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
  EXPECT_TRUE(platform::render::ImageCodec::writePng(file, pixels));
  std::ifstream in(file, std::ios::binary);
  // The bytes are copied into the returned vector before the stream and the temporary folder go
  // out of scope.
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

class AdViewTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    auto& ctx = platform::core::Context::current();
    clock = std::make_shared<platform::core::ManualClock>();
    ctx.put<platform::core::Clock>(clock);
    // The queue reads the same clock that show() advances, so a timer falls due only when a test
    // moves the time.
    timers = &ctx.put<platform::core::TimerQueue>(std::make_shared<platform::core::TimerQueue>(*clock));
    auto manager = std::make_shared<RManagerImpl>();
    ctx.put<IRManager>(manager);
    // The close mark is 40 × 30 here; the offsets of 20 and 15 in the tests below are its halves.
    manager->addTextureAtlas(
        "textureAtlas1", Picture(platform::display::Texture::fromColor(64, 64, 0xFFFFFFFF)),
        R"(<TextureAtlas><SubTexture name="avclose" x="0" y="0" width="40" height="30"/></TextureAtlas>)");
    auto opener = std::make_unique<platform::runtime::RecordingUrlOpener>();
    // Taken before ownership moves to RuntimeServices. Moving the unique_ptr does not move the
    // object, so the pointer holds as long as that opener stays installed.
    opened = &opener->opened;
    platform::runtime::RuntimeServices::instance().setUrlOpener(std::move(opener));
    stage = platform::display::Stage::create(AppStr::W, AppStr::H());
    touches = std::make_unique<platform::display::TouchProcessor>(*stage);
  }
  void TearDown() override {
    // The processor was built on the stage, so it is released first.
    touches.reset();
    stage.reset();
    ShellFixture::TearDown();
  }
  std::shared_ptr<AdView> show(std::vector<std::uint8_t> bytes, std::string url) {
    auto view = AdView::create(std::move(bytes), std::move(url));
    stage->addChild(view);
    EXPECT_FALSE(view->decoded()) << "decoding completes later";
    // One step of 16 ms and one update are enough for the decode. Bytes that are refused leave
    // decoded() false after the same step.
    clock->advance(16);
    timers->update();
    return view;
  }
  void touch(TouchPhase phase, double x, double y) {
    // Both phases use touch id 1, so a Began and an Ended belong to one finger. enqueue only
    // stores the touch; process delivers it.
    touches->enqueue(1, phase, x, y);
    touches->process(clock->now());
  }
  // The end point is given apart from the start, so a test can lift the finger somewhere else.
  void tap(double x, double y, double endX, double endY) {
    touch(TouchPhase::Began, x, y);
    touch(TouchPhase::Ended, endX, endY);
  }

  std::shared_ptr<platform::core::ManualClock> clock;
  platform::core::TimerQueue* timers = nullptr;
  std::shared_ptr<platform::display::Stage> stage;
  std::unique_ptr<platform::display::TouchProcessor> touches;
  std::vector<std::string>* opened = nullptr;
};

TEST_F(AdViewTest, PictureCentredWithTheCloseMarkOnItsCorner) {
  struct Case {
    int w, h;
  } cases[] = {{400, 300}, {3000, 2000}};  // the second is larger than the stage
  for (const Case& c : cases) {
    auto view = show(pngOf(c.w, c.h), "https://ads.example/x");
    ASSERT_TRUE(view->decoded());
    // The picture keeps its own size, so one larger than the stage gets a negative offset and
    // hangs over equally on both sides.
    const double px = (AppStr::W - c.w) / 2.0, py = (AppStr::H() - c.h) / 2.0;
    EXPECT_DOUBLE_EQ(view->picture()->x(), px) << c.w;
    EXPECT_DOUBLE_EQ(view->picture()->y(), py) << c.w;
    // Half the mark's width and height are taken off, which puts the mark's centre on the
    // picture's top right corner.
    EXPECT_DOUBLE_EQ(view->closeButton()->x(), px + c.w - 20) << c.w;
    EXPECT_DOUBLE_EQ(view->closeButton()->y(), py - 15) << c.w;
    EXPECT_EQ(stage->getChildIndex(view.get()) >= 0, true);
    view->removeFromParent(true);
  }
}

TEST_F(AdViewTest, TapOpensTheAddressAndTheAdvertStays) {
  auto view = show(pngOf(400, 300), "https://ads.example/offer");
  const double cx = AppStr::W / 2.0, cy = AppStr::H() / 2.0;
  tap(cx, cy, 5, 5);  // the touch began on the picture: it counts wherever it ends
  EXPECT_EQ(*opened, std::vector<std::string>{"https://ads.example/offer"});
  EXPECT_NE(view->parent(), nullptr);
}

TEST_F(AdViewTest, AddressesThatOpenNothing) {
  // One address is empty and the others have schemes other than http and https. The recorder is
  // not cleared between cases, so an address opened by one case would fail the later ones too.
  for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "labbench://x"}) {
    auto view = show(pngOf(400, 300), url);
    tap(AppStr::W / 2.0, AppStr::H() / 2.0, AppStr::W / 2.0, AppStr::H() / 2.0);
    EXPECT_TRUE(opened->empty()) << url;
    view->removeFromParent(true);
  }
}

TEST_F(AdViewTest, CloseRemovesTheViewAndOpensNothing) {
  auto view = show(pngOf(400, 300), "https://ads.example/offer");
  // This is the centre of the 40 × 30 mark, which is also the picture's corner; the empty recorder
  // shows that the close mark takes the tap and the click-through does not.
  const double x = view->closeButton()->x() + 20, y = view->closeButton()->y() + 15;
  tap(x, y, x, y);
  EXPECT_TRUE(opened->empty());
  EXPECT_EQ(view->parent(), nullptr);
  EXPECT_EQ(view->numChildren(), 0);
}

TEST_F(AdViewTest, PicturesBeyondTheLimitsAreNotDecoded) {
  // A PNG header claiming 100000 × 100000 pixels, bytes that are no picture,
  // and a picture over the side limit.
  std::vector<std::uint8_t> bomb = pngOf(1, 1);
  // In a PNG the width stands at bytes 16 to 19 and the height at 20 to 23, high byte first:
  // 0x000186A0 is 100000.
  bomb[16] = 0, bomb[17] = 1, bomb[18] = 0x86, bomb[19] = 0xA0;
  bomb[20] = 0, bomb[21] = 1, bomb[22] = 0x86, bomb[23] = 0xA0;
  // The size comes from the header alone, so the claimed size is reported although the data holds
  // one pixel.
  EXPECT_EQ(AdView::pictureSize(bomb), (std::pair<int, int>(100000, 100000)));
  // The last input is one byte over the byte limit; the PNG before it is well formed and only one
  // pixel too wide.
  for (auto bytes : {bomb, std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}, pngOf(AdView::MAX_SIDE + 1, 1),
                     std::vector<std::uint8_t>(AdView::MAX_BYTES + 1, 0)}) {
    auto view = show(bytes, "https://ads.example/offer");
    EXPECT_FALSE(view->decoded());
    EXPECT_EQ(view->picture()->numChildren(), 0);
    view->removeFromParent(true);
  }
}

TEST_F(AdViewTest, HeaderSizesOfTheThreeFormats) {
  // A GIF stores its size at bytes 6 to 9, low byte first: 0x012C is 300 and 0x00C8 is 200.
  const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0x2C, 0x01, 0xC8, 0x00};
  EXPECT_EQ(AdView::pictureSize(gif), (std::pair<int, int>(300, 200)));
  // SOI, an APP0 segment of 4 bytes, then SOF0 with height 480, width 640.
  const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF,
                                          0xC0, 0x00, 0x11, 0x08, 0x01, 0xE0, 0x02, 0x80, 0x03};
  // The segment length of 4 counts its own two bytes, so the next marker is at index 8. SOF0 gives
  // the height (0x01E0 = 480) before the width (0x0280 = 640), while the result has the width
  // first.
  EXPECT_EQ(AdView::pictureSize(jpeg), (std::pair<int, int>(640, 480)));
  // The data stops inside the segment length, so there is no size to report.
  EXPECT_EQ(AdView::pictureSize({0xFF, 0xD8, 0xFF, 0xE0, 0x00}), std::nullopt);
  EXPECT_EQ(AdView::pictureSize(pngOf(7, 9)), (std::pair<int, int>(7, 9)));
}
