#pragma once
// The tool fixture with a manual clock behind the timer queue (the real-time
// delays of the apparatus), and helpers to put boards and trolleys on the
// bench: the floor's top is at y 1436, so a board resting on it stands at
// y 1398 and a trolley on that board at y 1353.

#include <cmath>
#include <memory>

#include "mech/tools/ToolFixture.h"
#include "mech/apparatus/longBoard/LongBoard.h"
#include "mech/apparatus/longBoard/QxCar.h"
#include "platform/core/Clock.h"
#include "platform/core/TimerQueue.h"

namespace mechtest {

class ApparatusFixture : public ToolFixture {
 protected:
  static constexpr double kBoardY = 1398, kCarY = 1353;

  void SetUp() override {
    ToolFixture::SetUp();
    auto& ctx = platform::core::Context::current();
    clock = std::make_shared<platform::core::ManualClock>();
    timers = &ctx.put<platform::core::TimerQueue>(std::make_shared<platform::core::TimerQueue>(*clock));
  }
  // Real time passes (timers fire), without frames.
  void wait(double ms) {
    clock->advance(ms);
    timers->update();
  }
  std::shared_ptr<mech::LongBoard> board(double x = 1024, double y = kBoardY, double rotation = 0) {
    auto b = mech::LongBoard::create();
    b->setRotation(rotation);
    BenchDouble::put(b, x, y);
    return b;
  }
  // A board that stays where it is put (no longer falls or tips).
  std::shared_ptr<mech::LongBoard> fixedBoard(double x, double y, double rotation) {
    auto b = board(x, y, rotation);
    b->body()->setType(platform::phys::BodyType::Kinematic);
    return b;
  }
  std::shared_ptr<mech::QxCar> car(double x = 1024, double y = kCarY, double rotation = 0) {
    auto c = mech::QxCar::create();
    c->setRotation(rotation);
    BenchDouble::put(c, x, y);
    return c;
  }
  // Every body of the cart moved by d.
  static void shift(const mech::QxCar& c, platform::phys::Vec2 d) {
    for (auto& b : c.allBody()) b->setPosition(b->position() + d);
    auto h = c.hock()->body();
    h->setPosition(h->position() + d);
  }

  std::shared_ptr<platform::core::ManualClock> clock;
  platform::core::TimerQueue* timers = nullptr;
};

}  // namespace mechtest
