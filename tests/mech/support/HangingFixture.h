#pragma once
// The apparatus fixture with what hanging set-ups need: pieces put on the
// bench as the bench puts them, frames that also run the real-time timers,
// a scale zeroed by its knob, a piece hung by its top hook from a hook, a
// bench rebuilt from records as an undo rebuilds it, and a check that every
// body stays finite and slower than 1e5 units/s.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "mech/support/ApparatusFixture.h"
#include "mech/base/HockBase.h"
#include "mech/apparatus/aluminumBlock/FiftyLvblock.h"
#include "mech/apparatus/aluminumBlock/FiveLublock.h"
#include "mech/apparatus/aluminumBlock/TenLublock.h"
#include "mech/apparatus/hookedWeight/Hockcode.h"
#include "mech/apparatus/fixedPulley/FixedPulleyComp.h"
#include "mech/apparatus/hookWood/HookWood.h"
#include "mech/hook/SpringHook.h"
#include "mech/apparatus/springScale/SpringTension.h"
#include "physics/view/equipment/BenchScene.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/phys/World.h"

namespace mechtest {

class HangingFixture : public ApparatusFixture {
 protected:
  using Value = platform::core::Value;
  using Vec2 = platform::phys::Vec2;

  template <class T>
  std::shared_ptr<T> put(double x, double y) {
    auto item = T::create();
    BenchDouble::put(item, x, y);
    return item;
  }
  // Frames, with real time passing alongside (the hooks' re-arm delay).
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      wait(1000.0 / 60);
    }
  }
  // A scale whose knob was moved once: it reads 0.00 N with nothing on it.
  std::shared_ptr<mech::SpringTension> zeroedScale(double x = 1024, double y = 500, int range = 0) {
    auto s = put<mech::SpringTension>(x, y);
    s->setMaxRange(range);
    step(30);
    const double kx = x, ky = y - 195 + 44;  // on the knob's grip
    drag({{kx, ky}, {kx, ky + 3}});
    step();
    EXPECT_EQ(s->readingText(), "0.00N");
    return s;
  }
  // Moves every body of the piece so that its hook's body sits `below` px
  // under the body of `host` (the hooks overlap, so they join in a step).
  static void hangFrom(const mech::HockBase& host, const mech::MechanicsBase& piece, const mech::HockBase& hook,
                       double below = 10) {
    const Vec2 d = host.body()->position() + Vec2{0, below} - hook.body()->position();
    for (auto& b : piece.allBody())
      if (b) b->setPosition(b->position() + d);
  }
  // The records of the bench's apparatus, in shell order.
  std::vector<Value> records() {
    std::vector<Value> out;
    auto shells = physics::PhysicsBridge::getEquipmentShellConatiner();
    for (auto& child : shells->children())
      if (auto shell = std::dynamic_pointer_cast<physics::EquipmentShell>(child))
        if (auto item = std::dynamic_pointer_cast<experimentalApparatus::EABase>(shell->component()))
          out.push_back(item->getData());
    return out;
  }
  // Clears the bench and builds it again from records, as an undo or an
  // opened file does: every shell and its identifiers first, then each
  // record in order; `maker` makes each by its class name. Returns the
  // rebuilt apparatus.
  using Maker = std::shared_ptr<mech::MechanicsBase> (*)(const std::string&);
  std::vector<std::shared_ptr<mech::MechanicsBase>> rebuild(const std::vector<Value>& list, Maker maker = make) {
    const physics::BenchScene::Rebuilding rebuilding;
    auto shells = physics::PhysicsBridge::getEquipmentShellConatiner();
    shells->removeChildren();
    std::vector<std::shared_ptr<mech::MechanicsBase>> out;
    for (auto& r : list) {
      auto item = maker(r["classType"].asString());
      EXPECT_TRUE(item) << r["classType"].asString();
      if (!item) continue;
      auto shell = physics::EquipmentShell::create();
      shell->setComponent(item);
      shell->addChild(item);
      shells->addChild(shell);
      item->setDataBeforeAddToStage(r);
      out.push_back(item);
    }
    for (std::size_t i = 0; i < out.size(); ++i) out[i]->setData(list[i]);
    return out;
  }
  // The apparatus of the hanging set-ups by qualified class name.
  static std::shared_ptr<mech::MechanicsBase> make(const std::string& type) {
    if (type == mech::SpringTension::kClassName) return mech::SpringTension::create();
    if (type == mech::FiftyLvblock::kClassName) return mech::FiftyLvblock::create();
    if (type == mech::FiveLublock::kClassName) return mech::FiveLublock::create();
    if (type == mech::TenLublock::kClassName) return mech::TenLublock::create();
    if (type == mech::Hockcode::kClassName) return mech::Hockcode::create();
    if (type == mech::HookWood::kClassName) return mech::HookWood::create();
    if (type == mech::LongBoard::kClassName) return mech::LongBoard::create();
    if (type == mech::FixedPulleyComp::kClassName) return mech::FixedPulleyComp::create();
    return nullptr;
  }
  // Every body in the world is finite and slower than 1e5 units/s.
  void expectNothingRunsAway() {
    for (auto& b : world().bodies()) {
      const auto p = b->position(), v = b->velocity();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) && std::isfinite(v.y));
      ASSERT_LT(std::hypot(v.x, v.y), 1e5);
    }
  }
  static double newtons(double grams) { return grams * 9.8 / 1000; }
};

}  // namespace mechtest
