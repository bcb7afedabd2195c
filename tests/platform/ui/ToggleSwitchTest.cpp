// Toggle switches: "change" for every change of the state, from a touch or
// from code, none when the state stays; the thumb's travel; the hook after
// each layout of the tracks.

#include "UiFixture.h"
#include "platform/ui/ToggleSwitch.h"

namespace platform::ui {
namespace {

using display::TouchPhase;

// Counts the track layouts and keeps the on track clipped to the thumb's
// centre, as a switch with an on picture does.
class ClippingSwitch : public ToggleSwitch {
 public:
  static std::shared_ptr<ClippingSwitch> create(const ToggleSwitchParams& p) {
    return std::shared_ptr<ClippingSwitch>(new ClippingSwitch(p));
  }
  int layouts = 0;
  double clipWidth = -1;

 protected:
  using ToggleSwitch::ToggleSwitch;
  void layoutTracks() override {
    ToggleSwitch::layoutTracks();
    ++layouts;
    clipWidth = thumb()->x() + thumb()->width() * 0.5;
  }
};

class ToggleSwitchTest : public UiFixture {
 protected:
  void SetUp() override {
    ToggleSwitchParams p;
    p.showLabels = false;
    p.onTrack.defaultSkin = Skins::quad(105, 54, 0x3FA7A3);
    p.thumb.defaultSkin = Skins::quad(40, 40, 0xFFFFFF);
    p.thumb.downSkin = {};
    sw = ClippingSwitch::create(p);
    stage->addChild(sw);
    sw->addEventListener(display::Event::CHANGE,
                         [this](display::Event&) { changes.push_back(sw->isSelected()); });
    sw->validate();
  }
  std::shared_ptr<ClippingSwitch> sw;
  std::vector<bool> changes;
};

TEST_F(ToggleSwitchTest, ChangesFromCodeAreReportedOnceAndUnchangedValuesNever) {
  EXPECT_DOUBLE_EQ(sw->width(), 105);
  EXPECT_DOUBLE_EQ(sw->thumb()->x(), 0);
  EXPECT_DOUBLE_EQ(sw->thumb()->y(), 7);
  sw->setSelected(false);
  EXPECT_TRUE(changes.empty());
  sw->setSelected(true);
  sw->setSelected(true);
  EXPECT_EQ(changes, std::vector<bool>{true});
  // From code the thumb goes to the end at once, and the hook sees it there.
  sw->validate();
  EXPECT_DOUBLE_EQ(sw->thumb()->x(), 65);
  EXPECT_DOUBLE_EQ(sw->clipWidth, 85);
  sw->setSelected(false);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ToggleSwitchTest, ATapFlipsItAndTheThumbSlidesWithTheHookOnEveryStep) {
  tap(20, 27);
  EXPECT_EQ(changes, std::vector<bool>{true});
  EXPECT_TRUE(sw->isAnimating());
  int before = sw->layouts;
  frames(3);
  EXPECT_GT(sw->layouts, before + 1);
  double mid = sw->thumb()->x();
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 65);
  EXPECT_NEAR(sw->clipWidth, mid + 20, 1e-9);
  frames(20);
  EXPECT_FALSE(sw->isAnimating());
  EXPECT_DOUBLE_EQ(sw->thumb()->x(), 65);
  // A tap on the track flips it back.
  tap(90, 27);
  frames(20);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_DOUBLE_EQ(sw->thumb()->x(), 0);
}

TEST_F(ToggleSwitchTest, ADragSettlesOnTheSideWhereTheThumbWasLetGo) {
  // Not past the middle: stays off, no change.
  drag(20, 27, 40, 27);
  frames(20);
  EXPECT_TRUE(changes.empty());
  EXPECT_DOUBLE_EQ(sw->thumb()->x(), 0);
  // Past the middle: on.
  touch(TouchPhase::Began, 20, 27);
  touch(TouchPhase::Moved, 50, 27);
  EXPECT_DOUBLE_EQ(sw->thumb()->x(), 30);
  touch(TouchPhase::Moved, 200, 27);
  EXPECT_DOUBLE_EQ(sw->thumb()->x(), 65);  // held inside the travel
  touch(TouchPhase::Ended, 200, 27);
  EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST_F(ToggleSwitchTest, ADisabledSwitchIgnoresTouches) {
  sw->setEnabled(false);
  tap(20, 27);
  EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace platform::ui
