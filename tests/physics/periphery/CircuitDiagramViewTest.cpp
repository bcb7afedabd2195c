// The circuit blackboard: the thumbnail strip laid out from the common
// atlas's pictures, taps on the board and on thumbnails, a touch elsewhere
// closing the strip, and the empty board without pictures.

#include <gtest/gtest.h>

#include <memory>

#include "../frame/FrameFixture.h"
#include "physics/data/AppStr.h"
#include "physics/manager/Picture.h"
#include "physics/view/equipment/CircuitDiagramView.h"
#include "platform/display/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchProcessor.h"

using namespace physics;
using platform::display::TouchPhase;

namespace {

// Drives the circuit board on the fixture's stage with touches sent through the touch processor.
// Tests add the atlas before they create the board, because its thumbnails come from the pictures
// present by then. A tap changes isOpen at once, while the strip's clip width follows in an
// animation that slide() runs to its end. Statistics notes are recorded so that each counted tap
// can be checked by its label, and a plain quad beside the board gives touches somewhere else to
// land.
class CircuitDiagramViewTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    // gpuStage() gives access to a shared raw pointer, so TearDown clears it before the fixture
    // lets go of the stage.
    AppStr::gpuStage() = stage.get();
    touches = std::make_unique<platform::display::TouchProcessor>(*stage);
    stats = record({AppStr::SEND_STATS});
    // Covers 1800 to 2000 across and 1300 to 1500 down, so the touch at (1850, 1350) lands on it.
    outside = platform::display::Quad::create(200, 200);
    outside->setX(1800);
    outside->setY(1300);
    under->addChild(outside);
  }
  void TearDown() override {
    touches.reset();
    AppStr::gpuStage() = nullptr;
    FrameFixture::TearDown();
  }
  // A common atlas with thumbnails and big pictures 1 to `count`.
  void addPictures(int count) {
    // With no pictures, no atlas is registered at all, so the board finds a missing atlas and not
    // an empty one.
    if (count == 0) return;
    std::string xml = "<TextureAtlas>";
    for (int n = 1; n <= count; ++n) {
      // The regions may overlap because only names and sizes matter. Each big picture has its own
      // height, 301 for the first and 307 for the seventh.
      xml += "<SubTexture name=\"circuit" + std::to_string(n) + "\" x=\"0\" y=\"0\" width=\"60\" height=\"40\"/>";
      xml += "<SubTexture name=\"circuit_big" + std::to_string(n) +
             "\" x=\"0\" y=\"0\" width=\"600\" height=\"" + std::to_string(300 + n) + "\"/>";
    }
    xml += "</TextureAtlas>";
    ASSERT_TRUE(manager->addTextureAtlas("commonAtlas",
                                         Picture(platform::display::Texture::fromColor(1024, 1024, 0xFFFFFFFF)), xml));
  }
  std::shared_ptr<CircuitDiagramView> makeBoard() {
    auto board = CircuitDiagramView::create();
    board->setY(AppStr::HEADER_VIEW_HEIGHT() + 30);
    under->addChild(board);
    return board;
  }
  void touch(TouchPhase phase, double x, double y) {
    touches->enqueue(1, phase, x, y);
    touches->process(clock->now());
  }
  void tap(double x, double y) {
    touch(TouchPhase::Began, x, y);
    touch(TouchPhase::Ended, x, y);
  }
  // A tap on a point of the board, in its own units.
  void tapOn(const CircuitDiagramView& board, double x, double y) { tap(board.x() + x, board.y() + y); }
  // Goes 0.1 s past the slide's length, so the animation has ended when the clip is read.
  static void slide() { platform::display::Juggler::instance().advanceTime(CircuitDiagramView::kSlideSeconds + 0.1); }
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (const auto& n : stats->notes) out.push_back(n.getBody().value()["label"].toString());
    return out;
  }

  std::unique_ptr<platform::display::TouchProcessor> touches;
  std::shared_ptr<Recorder> stats;
  std::shared_ptr<platform::display::Quad> outside;
};

TEST(CircuitDiagramLayout, CellsNumbersAndClip) {
  struct Case {
    int n;
    double x, y;
  };
  // Pictures count from 1, six to a row, 200 apart across and 130 down. Picture 8 has index 7,
  // which is column 1 of row 1, so it stands at (200, 130).
  for (const Case& c : {Case{1, 0, 0}, Case{6, 1000, 0}, Case{7, 0, 130}, Case{8, 200, 130}, Case{13, 0, 260}}) {
    EXPECT_DOUBLE_EQ(CircuitDiagramView::cellPosition(c.n).x, c.x) << c.n;
    EXPECT_DOUBLE_EQ(CircuitDiagramView::cellPosition(c.n).y, c.y) << c.n;
  }
  EXPECT_DOUBLE_EQ(CircuitDiagramView::kOpenWidth, 1180);
  EXPECT_DOUBLE_EQ(CircuitDiagramView::clipHeight(8), 900);
  EXPECT_EQ(CircuitDiagramView::pictureNumber("circuit7"), 7);
  // Only the digits right after "circuit" are read; what follows them is ignored.
  EXPECT_EQ(CircuitDiagramView::pictureNumber("circuit12Frame"), 12);
  EXPECT_EQ(CircuitDiagramView::pictureNumber("circuitFrame"), std::nullopt);  // no digits: ignored
  EXPECT_EQ(CircuitDiagramView::pictureNumber("highlight3"), std::nullopt);
}

TEST_F(CircuitDiagramViewTest, EightPicturesMakeTwoRowsAndAThumbnailTapShowsItsPicture) {
  addPictures(8);
  auto board = makeBoard();
  ASSERT_EQ(board->count(), 8);
  ASSERT_TRUE(board->strip()->clipRect());
  // The closed strip is on the board but clipped to zero width.
  EXPECT_DOUBLE_EQ(board->strip()->clipRect()->width, 0);
  EXPECT_DOUBLE_EQ(board->strip()->clipRect()->height, 900);
  EXPECT_EQ(board->numberText()->text(), "1");
  // Kept to show later that choosing another picture, which has a different height, does not move
  // the big one.
  const double bigX = board->bigPicture()->x(), bigY = board->bigPicture()->y();

  // A tap on the board opens the strip, a second closes it, each counted.
  tapOn(*board, 100, 100);
  EXPECT_TRUE(board->isOpen);
  slide();
  EXPECT_DOUBLE_EQ(board->strip()->clipRect()->width, 1180);
  tapOn(*board, 100, 100);
  EXPECT_FALSE(board->isOpen);
  slide();
  EXPECT_DOUBLE_EQ(board->strip()->clipRect()->width, 0);
  EXPECT_EQ(labels(), (std::vector<std::string>{"黑板", "黑板"}));

  // Thumbnail 7 (column 0, row 1), once on its picture and once on the frame's border.
  for (const double inset : {50.0, 1.0}) {
    // The thumbnail tap of the round before closed the strip, so each round opens it again first.
    tapOn(*board, 100, 100);
    slide();
    // Thumbnail 7 starts at (0, 130) in the strip: an inset of 50 reaches its picture and an inset
    // of 1 its border. Both have to select it, the second time when it is already the current one.
    tap(board->x() + board->strip()->x() + inset, board->y() + board->strip()->y() + 130 + inset);
    EXPECT_EQ(board->current(), 7) << inset;
    EXPECT_EQ(board->numberText()->text(), "7");
    EXPECT_EQ(board->bigPicture()->texture(), manager->getTexture("commonAtlas", "circuit_big7"));
    EXPECT_DOUBLE_EQ(board->bigPicture()->x(), bigX);
    EXPECT_DOUBLE_EQ(board->bigPicture()->y(), bigY);
    EXPECT_DOUBLE_EQ(board->highlight()->x(), 0);
    EXPECT_DOUBLE_EQ(board->highlight()->y(), 130);
    EXPECT_FALSE(board->isOpen);
    EXPECT_EQ(labels().back(), "电路图") << inset;
  }
  // The number stays in the board's corner, inset by 30.
  EXPECT_NEAR(board->numberText()->x() + board->numberText()->width(), 900 - 30, 1e-9);
}

TEST_F(CircuitDiagramViewTest, ATouchBeginningOutsideClosesTheStrip) {
  addPictures(3);
  auto board = makeBoard();
  tapOn(*board, 100, 100);
  ASSERT_TRUE(board->isOpen);
  // The strip closes when the touch begins, without waiting for the finger to lift.
  touch(TouchPhase::Began, 1850, 1350);
  EXPECT_FALSE(board->isOpen);
  touch(TouchPhase::Ended, board->x() + 100, board->y() + 100);  // began outside: nothing more
  EXPECT_FALSE(board->isOpen);
  // The one label comes from the tap that opened the strip; closing it from outside is not
  // counted.
  EXPECT_EQ(labels().size(), 1u);
}

TEST_F(CircuitDiagramViewTest, WithoutPicturesTheBoardIsEmptyAndInert) {
  addPictures(0);
  auto board = makeBoard();
  // The board exists but has no children, so a tap inside its area finds nothing and sends no
  // statistics.
  EXPECT_EQ(board->numChildren(), 0);
  EXPECT_FALSE(board->bigPicture());
  tap(board->x() + 10, board->y() + 10);
  EXPECT_TRUE(stats->notes.empty());
}

}  // namespace
