// The bench's double tap as the hand makes it: on a picture made untouchable,
// on a picture with a part of its own (a button, a knob), across two
// apparatus, and on the bench's empty floor.

#include <gtest/gtest.h>

#include "physics/bench/BenchFixture.h"
#include "physics/interfaces/IBenchApparatus.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Button.h"

namespace bench_test {
namespace {

using physics::AppStr;

class BenchDoubleTapTest : public BenchFixture {
 protected:
  // Two taps 50 ms apart at each of the points.
  void twoTaps(std::pair<double, double> first, std::pair<double, double> second) {
    clock->set(1000);
    tap(first.first, first.second);
    clock->advance(50);
    tap(second.first, second.second);
  }
  std::size_t asked() const { return recorder->count(AppStr::SHOW_COMMON_PROPERTYSET); }
};

TEST_F(BenchDoubleTapTest, APictureMadeUntouchableStillTakesTheDoubleTap) {
  auto g = Gadget::make("Beaker");
  g->getChildAt(0)->setTouchable(false);  // the touch falls through to the bench's surface
  auto shell = place(g, 200, 200);
  twoTaps({250, 250}, {260, 240});
  ASSERT_EQ(asked(), 1u);
  for (std::size_t i = 0; i < recorder->names.size(); ++i)
    if (recorder->names[i] == AppStr::SHOW_COMMON_PROPERTYSET) EXPECT_EQ(recorder->shells[i], shell);
}

TEST_F(BenchDoubleTapTest, AnInvisiblePartTakesNone) {
  auto g = Gadget::make("Beaker");
  g->getChildAt(0)->setTouchable(false);
  g->getChildAt(0)->setVisible(false);
  place(g, 200, 200);
  twoTaps({250, 250}, {250, 250});
  EXPECT_EQ(asked(), 0u);
}

TEST_F(BenchDoubleTapTest, TapsOnControlsAreNoDoubleTapOfTheApparatus) {
  struct Case {
    const char* what;
    std::pair<double, double> first, second;
    std::size_t asked;
  };
  // The gadget spans 200..300 (its button's skin makes it wider); its button
  // 200..360 × 200..260, its knob (a picture with a touch handler, above the
  // button) 260..300 × 200..230.
  const Case cases[] = {
      {"button, then knob", {210, 210}, {280, 210}, 0},
      {"the button twice", {210, 210}, {210, 210}, 0},
      {"button, then the body", {210, 210}, {250, 290}, 0},
      {"the body, then the knob", {250, 290}, {280, 210}, 0},
      {"the body twice", {250, 290}, {230, 280}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    auto g = Gadget::make("Timer");
    platform::ui::ButtonParams params;
    auto button = platform::ui::Button::create(params);
    button->addChild(platform::display::Quad::create(40, 30));
    g->addChild(button);
    auto knob = platform::display::Quad::create(40, 30);
    knob->setX(60);
    knob->addEventListener(platform::display::TouchEvent::TOUCH, [](platform::display::Event&) {});
    g->addChild(knob);
    place(g, 200, 200);
    twoTaps(c.first, c.second);
    EXPECT_EQ(asked(), c.asked);
    TearDown();
  }
}

// A box that follows a drag and carries the pictures (the data table's) is
// no control when named so: its board takes the double tap, a cell in it
// (a part with a handler of its own) still does not; unnamed, it is a control.
TEST_F(BenchDoubleTapTest, ACarrierOfPicturesIsNoControlButWhatItHoldsMayBe) {
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "named a carrier" : "unnamed");
    for (const auto& [where, expected] :
         {std::pair{std::pair{210.0, 290.0}, named ? 1u : 0u}, std::pair{std::pair{250.0, 215.0}, 0u}}) {
      SetUp();
      auto g = Gadget::make("Form");
      auto box = platform::display::Sprite::create();
      if (named) box->setName(physics::IBenchApparatus::kCarrierName);
      box->addEventListener(platform::display::TouchEvent::TOUCH, [](platform::display::Event&) {});
      box->addChild(platform::display::Quad::create(100, 100));  // the board
      auto cell = platform::display::Quad::create(80, 30);
      cell->setX(10);
      cell->addEventListener(platform::display::TouchEvent::TOUCH, [](platform::display::Event&) {});
      box->addChild(cell);
      g->addChild(box);
      place(g, 200, 200);
      twoTaps(where, where);
      EXPECT_EQ(asked(), expected) << where.first << ", " << where.second;
      TearDown();
    }
  }
}

TEST_F(BenchDoubleTapTest, ATapOnAnotherApparatusOrTheFloorStartsTheCountAnew) {
  place(Gadget::make("A"), 200, 200);
  place(Gadget::make("B"), 500, 200);
  clock->set(1000);
  tap(250, 250);
  clock->advance(50);
  tap(550, 250);
  clock->advance(50);
  tap(250, 250);
  EXPECT_EQ(asked(), 0u) << "A, B, A within 200 ms";
  clock->advance(50);
  tap(1000, 1000);  // the empty bench
  clock->advance(50);
  tap(250, 250);
  EXPECT_EQ(asked(), 0u) << "A, floor, A";
}

}  // namespace
}  // namespace bench_test
