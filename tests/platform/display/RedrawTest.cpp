// A frame on which nothing shown changed draws and shows nothing; each kind
// of change draws the next frame, and only that one when it changes nothing
// more. Screenshots still see the current picture.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "platform/display/Application.h"
#include "platform/display/Canvas.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/display/Tween.h"

namespace platform::display {
namespace {

// Keeps one of each kind of shown object on the stage, so a test can change one and see whether
// the next frames are drawn. A test changes something, steps the app through drawnOf() and
// compares the count. Counts only mean something from a tree at rest, which is why SetUp() ends by
// settling.
class RedrawTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    box = Quad::create(100, 100, 0xFF0000);
    box->setX(100);
    box->setY(100);
    stage().addChild(box);
    text = TextField::create(400, 60, "one");
    text->setY(400);
    stage().addChild(text);
    holder = Sprite::create();
    holder->addChild(Quad::create(200, 200, 0x00FF00));
    holder->setX(1000);
    stage().addChild(holder);
    batch = QuadBatch::create();
    batch->setY(800);
    stage().addChild(batch);
    canvas = Canvas::create();
    canvas->setY(1000);
    stage().addChild(canvas);
    drawBatchAndCanvas(0x0000FF);
    settle();
  }
  // Empties and refills both objects on each call. The same colour gives equal content that must
  // not cause a draw, and another colour gives content that must.
  void drawBatchAndCanvas(std::uint32_t rgb) {
    batch->reset();
    batch->addRect({0, 0, 50, 50}, nullptr, rgb);
    canvas->graphics().clear();
    canvas->graphics().beginFill(rgb);
    canvas->graphics().drawRect(0, 0, 50, 50);
    canvas->graphics().endFill();
  }
  // Frames until nothing is left to draw.
  void settle() {
    // The scene just built is itself a change. Were it still undrawn, the first count of a test
    // would include it.
    for (int i = 0; i < 3; ++i) app->step();
  }
  // How many of `n` frames were drawn.
  long drawnOf(int n, const std::function<void()>& eachFrame = {}) {
    // The app's counter is cumulative, so the result is a difference. eachFrame runs before its
    // step, so what it changes belongs to the frame being counted.
    long before = app->drawnFrames();
    for (int i = 0; i < n; ++i) {
      if (eachFrame) eachFrame();
      app->step();
    }
    return app->drawnFrames() - before;
  }

  std::shared_ptr<Quad> box;
  std::shared_ptr<TextField> text;
  std::shared_ptr<Sprite> holder;
  std::shared_ptr<QuadBatch> batch;
  std::shared_ptr<Canvas> canvas;
};

TEST_F(RedrawTest, ATreeAtRestDrawsNothingAndEachChangeDrawsTheNextFrameOnce) {
  EXPECT_EQ(drawnOf(10), 0) << "nothing changed";
  // Setting what a thing already is, or building content again as it was,
  // changes nothing.
  EXPECT_EQ(drawnOf(5, [&] {
              // These are the values SetUp() gave, set again before each of the five frames.
              box->setX(100);
              box->setColor(0xFF0000);
              text->setText("one");
              drawBatchAndCanvas(0x0000FF);
            }),
            0);

  struct Cause {
    std::string name;
    std::function<void()> change;
  };
  auto texture = Texture::fromColor(8, 8, 0xFFFFFFFF);
  auto picture = RenderTexture::create(8, 8);
  auto shown = Image::create(picture);
  stage().addChild(shown);
  auto filter = ColorMatrixFilter::create();
  holder->setFilter(filter);
  std::shared_ptr<Sprite> popup = Sprite::create();
  popup->addChild(Quad::create(300, 200, 0xFFFFFF));
  const std::vector<Cause> causes = {
      {"touch", [&] { app->injectTouch(1, TouchPhase::Began, 50, 50); }},
      {"touch end", [&] { app->injectTouch(1, TouchPhase::Ended, 50, 50); }},
      {"text edit", [&] { text->setText("two"); }},
      {"move", [&] { box->setX(120); }},
      {"turn", [&] { box->setRotation(0.5); }},
      {"alpha", [&] { box->setAlpha(0.5); }},
      {"hide", [&] { holder->setVisible(false); }},
      {"show", [&] { holder->setVisible(true); }},
      {"colour", [&] { box->setColor(0x00FFFF); }},
      {"clip", [&] { holder->setClipRect(Rectangle{0, 0, 50, 50}); }},
      {"popup opens", [&] { stage().addChild(popup); }},
      {"popup closes", [&] { popup->removeFromParent(); }},
      {"order", [&] { stage().setChildIndex(box.get(), 2); }},
      {"content built anew, otherwise", [&] { drawBatchAndCanvas(0xFFFF00); }},
      {"render texture drawn into", [&] { picture->draw(*Quad::create(4, 4, 0xFF00FF)); }},
      {"filter", [&] { filter->adjustSaturation(-1); }},
      {"picture", [&] { shown->setTexture(texture); }},
      {"stage colour", [&] { stage().setColor(0x202020); }},
      {"asked", [&] { app->requestRedraw(); }},
  };
  // The causes share one tree and run in order, each starting from what the earlier ones left.
  // "show" needs "hide" before it, and "picture" comes after "render texture drawn into" because
  // it takes that texture off the image.
  for (const auto& cause : causes) {
    cause.change();
    EXPECT_EQ(drawnOf(1), 1) << cause.name << " draws the next frame";
    // Three further frames show that the change was used up and did not leave the tree marked as
    // changed.
    EXPECT_EQ(drawnOf(3), 0) << cause.name << " draws that frame only";
  }
}

TEST_F(RedrawTest, TweensAndClipsDrawTheFramesOnWhichTheyChangeSomething) {
  auto tween = Tween::create(box, 0.1);  // six frames
  // The box already stands at y 100, so only x moves, from 100 to 400.
  tween->moveTo(400, 100);
  app->juggler().add(tween);
  EXPECT_EQ(drawnOf(6), 6) << "the tween moves the box each frame";
  EXPECT_EQ(drawnOf(5), 0) << "then rests";
  EXPECT_EQ(box->x(), 400);

  // Two pictures at 10 a second: the clip's picture changes every 0.1 s, six frames.
  auto clip = MovieClip::create({Texture::fromColor(8, 8, 0xFFFF0000), Texture::fromColor(8, 8, 0xFF0000FF)}, 10);
  stage().addChild(clip);
  app->juggler().add(clip);
  clip->play();
  // Adding the clip is a change too, so its first frame is drawn outside the count. The next
  // twelve frames last 0.2 s and hold two picture changes, near 0.1 s and 0.2 s.
  drawnOf(1);
  EXPECT_EQ(drawnOf(12), 2) << "drawn where the picture changed";
  // After 13 frames the two-picture loop of 0.2 s is back at its first picture, the one stop()
  // returns to, so stopping changes nothing shown.
  clip->stop();
  EXPECT_EQ(drawnOf(12), 0);
}

TEST_F(RedrawTest, AWindowResizeDrawsTheNextFrame) {
  app->window()->setSize(800, 600);
  // A lower bound, so a resize that leads to more than one draw passes as well.
  EXPECT_GE(drawnOf(1), 1);
  EXPECT_EQ(drawnOf(3), 0);
}

TEST_F(RedrawTest, ScreenshotsSeeTheCurrentPictureOnFramesNotDrawn) {
  box->setColor(0x0000FF);
  app->step(false);  // a frame run but not drawn: the window keeps the red box
  // The box covers 100 to 200 both ways, so the probe at (150, 150) falls inside it. Taking the
  // picture must not use up the pending change, which the next count checks.
  EXPECT_EQ(rgb(frame(), 150, 150), 0x0000FFu);
  EXPECT_EQ(drawnOf(3), 1) << "the change is still drawn by the next drawn frame";
  EXPECT_EQ(rgb(frame(), 150, 150), 0x0000FFu);
}

}  // namespace
}  // namespace platform::display
