// The real-time ticker timer's property popup: opening it leaves a running
// timer running; a changed density or mass, or its Reset button, turns the
// timer off with its switch showing off.

#include <gtest/gtest.h>

#include <functional>

#include "mech/popup/PopupFixture.h"
#include "mech/apparatus/tickerTimer/TickerTimer.h"
#include "mech/popup/OfficialMechanicPopup.h"
#include "physics/view/equipment/BenchScene.h"

namespace popup_test {
namespace {

using mech::OfficialMechanicPopup;
using mech::TickerTimer;

// Keeps one popup and the shell of the timer made last. runningTimer() has to come before open(),
// because open() binds the popup to whatever shell is stored at that moment.
class TickerTimerPopupTest : public PopupFixture {
 protected:
  std::shared_ptr<TickerTimer> runningTimer() {
    auto t = TickerTimer::create();
    physics::BenchScene::AddOptions o;
    o.footholdGlobalPoint = platform::display::Point{900, 400};
    o.isCreateNew = true;
    shell = physics::BenchScene::addEquipmentShell(*bench, t, o);
    t->toggleSwitch();
    tick(TickerTimer::kBeatMs);
    return t;
  }
  std::shared_ptr<OfficialMechanicPopup> open() {
    // Built on the first call and reused afterwards, so the later cases also cover an open popup
    // being moved from one timer's shell to the next.
    if (!popup) {
      popup = mech::MechanicPopupBase::make<OfficialMechanicPopup>();
      stage->addChild(popup);
      tick(0);
    }
    popup->setCurrentEquipmentShell(shell);
    popup->validate();
    return popup;
  }
  std::shared_ptr<physics::EquipmentShell> shell;
  std::shared_ptr<OfficialMechanicPopup> popup;
};

TEST_F(TickerTimerPopupTest, OpeningKeepsItRunningAndEachResettingRowTurnsItOff) {
  struct Case {
    const char* what;
    std::function<void(OfficialMechanicPopup&)> act;
  };
  const Case cases[] = {
      {"density", [](OfficialMechanicPopup& p) { rowLabelled<mech::ItemSlider>(p, "density")->slider()->setValue(2); }},
      {"mass", [](OfficialMechanicPopup& p) { rowLabelled<mech::ItemSlider>(p, "mass")->slider()->setValue(500); }},
      {"Reset", [](OfficialMechanicPopup& p) { p.resetButton()->dispatchEventWith(Event::TRIGGERED); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh timer for each case, since the one before was left switched off by its reset.
    auto t = runningTimer();
    auto& p = *open();
    // Checked before the row or button is used: if binding the popup already stopped the timer,
    // the off state expected below would prove nothing about the action.
    EXPECT_TRUE(t->on()) << "opening changes nothing";
    EXPECT_TRUE(t->beating());
    EXPECT_EQ(t->switchBtn()->currentFrame(), 1);
    c.act(p);
    EXPECT_FALSE(t->on());
    EXPECT_FALSE(t->beating());
    EXPECT_EQ(t->switchBtn()->currentFrame(), 0) << "after a reset the switch shows off";
  }
}

}  // namespace
}  // namespace popup_test
