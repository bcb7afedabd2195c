#pragma once
// Boards, trolleys and ticker timers on the bench, with the steps a user
// takes: drop a timer (its drag ending where it stands), slide or tear its
// tape, couple a cart, switch on; and the tapes a tear leaves on the bench.

#include <memory>
#include <vector>

#include "mech/support/ApparatusFixture.h"
#include "mech/apparatus/tickerTimer/HTickerTimer.h"
#include "mech/apparatus/tickerTimer/HpaperTicker.h"
#include "platform/display/Juggler.h"

namespace mechtest {

class TickerTimerFixture : public ApparatusFixture {
 protected:
  // A timer whose origin stands at the global point (x, y), dropped there.
  std::shared_ptr<mech::HTickerTimer> timer(double x, double y) {
    auto t = mech::HTickerTimer::create();
    BenchDouble::put(t, x, y);
    t->touchBegan({x, y});
    t->touchEnded(false);
    return t;
  }
  // Slides the tape by dx along the timer and lets go (dy across).
  static void pull(mech::HTickerTimer& t, double dx, double dy = 0) {
    auto& tape = *t.paper();
    tape.touchBegan({0, 0});
    tape.touchMoved({dx, dy}, {dx, dy});
    tape.touchEnded();
  }
  static void tear(mech::HTickerTimer& t) { pull(t, 700); }
  // The tapes on the bench, oldest first.
  std::vector<std::shared_ptr<mech::HpaperTicker>> tapes() const {
    std::vector<std::shared_ptr<mech::HpaperTicker>> out;
    for (auto& item : BenchDouble::added)
      if (auto p = std::dynamic_pointer_cast<mech::HpaperTicker>(item)) out.push_back(p);
    return out;
  }
  // A tape opened with `dots` (tape coordinates of the timer) at (x, y).
  std::shared_ptr<mech::HpaperTicker> openedTape(const std::vector<platform::display::Point>& dots,
                                                double x = 1024, double y = 600, double a = -1) {
    auto p = mech::HpaperTicker::create();
    BenchDouble::put(p, x, y);
    p->neibuPaperJointBreak(mech::TapeReading::record({a, {x, y}, dots}));
    p->finishOpening();
    return p;
  }
  // Dots of a tape pulled one way at a steady pace.
  static std::vector<platform::display::Point> evenDots(int n, double gap = 3) {
    std::vector<platform::display::Point> out;
    for (int i = 0; i < n; ++i) out.push_back({231.75 - gap * i, 0});
    return out;
  }
};

}  // namespace mechtest
