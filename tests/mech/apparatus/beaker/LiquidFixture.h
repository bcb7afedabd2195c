#pragma once
// Liquid set-ups on the bench: containers put down and settled on the floor,
// bodies held still in their liquid, the volume a piece has under the
// surface, and the liquid containers among the classes a rebuild makes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "mech/support/HangingFixture.h"
#include "mech/body/Box.h"
#include "mech/apparatus/beaker/Graduate.h"
#include "mech/apparatus/beaker/LittlePail.h"
#include "mech/apparatus/beaker/OverflowCup.h"
#include "mech/apparatus/beaker/WaterBeaker.h"
#include "mech/apparatus/beaker/LittlePailHock.h"
#include "mech/apparatus/beaker/OverflowCupHock.h"
#include "mech/apparatus/beaker/WaterBeaker2.h"
#include "mech/apparatus/beaker/WaterBeaker3.h"
#include "mech/apparatus/beaker/WaterBeaker4.h"
#include "mech/apparatus/beaker/BrWater.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"

namespace mechtest {

class LiquidFixture : public HangingFixture {
 protected:
  // A container put at x and left to come to rest on the floor.
  template <class T>
  std::shared_ptr<T> settled(double x, double y = 1100) {
    auto c = put<T>(x, y);
    step(120);
    return c;
  }
  // The liquid's surface (world y).
  static double surfaceY(const mech::WaterBeaker& c) {
    return c.water()->body()->position().y - c.water()->level().level();
  }
  // A box of w × h px that stays where it is put (a hand holds it).
  std::shared_ptr<mech::Box> heldBox(double x, double y, double w, double h) {
    auto b = put<mech::Box>(x, y);
    b->body()->setType(platform::phys::BodyType::Kinematic);
    for (auto& s : b->body()->shapes()) s->scale(w / 12, h / 12);
    return b;
  }
  // The area of the piece's bodies under the liquid's surface (px²) as the
  // world last found it.
  static double underArea(const mech::MechanicsBase& piece) {
    double a = 0;
    for (auto& b : piece.allBody())
      if (b)
        for (auto& arb : b->arbiters())
          if (arb.isFluid()) a += arb.overlapArea;
    return a;
  }
  // Moves the pail so that its side hook lies on the cup's spout hook.
  static void hangOnSpout(const mech::OverflowCup& cup, const mech::LittlePail& pail) {
    hangFrom(*cup.spoutHook(), pail, *pail.sideHook(), 0);
  }
  static std::string classOf(const Value& r) { return r["classType"].asString(); }
  static std::shared_ptr<mech::MechanicsBase> makeLiquid(const std::string& type) {
    if (type == mech::WaterBeaker::kClassName) return mech::WaterBeaker::create();
    if (type == mech::WaterBeaker2::kClassName) return mech::WaterBeaker2::create();
    if (type == mech::WaterBeaker3::kClassName) return mech::WaterBeaker3::create();
    if (type == mech::WaterBeaker4::kClassName) return mech::WaterBeaker4::create();
    if (type == mech::Graduate::kClassName) return mech::Graduate::create();
    if (type == mech::OverflowCup::kClassName) return mech::OverflowCup::create();
    if (type == mech::LittlePail::kClassName) return mech::LittlePail::create();
    return make(type);
  }
  std::vector<std::shared_ptr<mech::MechanicsBase>> rebuildLiquids(const std::vector<Value>& list) {
    auto shells = physics::PhysicsBridge::getEquipmentShellConatiner();
    shells->removeChildren();
    std::vector<std::shared_ptr<mech::MechanicsBase>> out;
    for (auto& r : list) {
      auto item = makeLiquid(classOf(r));
      EXPECT_TRUE(item) << classOf(r);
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
};

}  // namespace mechtest
