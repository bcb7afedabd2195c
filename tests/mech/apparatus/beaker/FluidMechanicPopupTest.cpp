// The liquid popup on every container it serves: its slider takes the
// liquid's range, its list offers only the liquids the range admits, a
// choice or a slide writes the density at once, opening changes nothing and
// Reset pours the container's own liquid again.

#include <gtest/gtest.h>

#include <functional>

#include "mech/popup/PopupFixture.h"
#include "mech/support/ApparatusAtlas.h"
#include "mech/base/FluidBase.h"
#include "mech/apparatus/motionComposition/MotionComposition.h"
#include "mech/apparatus/beaker/WaterBeaker.h"
#include "mech/apparatus/beaker/WaterBeaker2.h"
#include "mech/apparatus/beaker/WaterBeaker3.h"
#include "mech/apparatus/beaker/BrWater.h"
#include "mech/apparatus/beaker/FluidMechanicPopup.h"
#include "physics/model/Locale.h"
#include "physics/view/equipment/BenchScene.h"

namespace {

using platform::core::Value;
using platform::display::DisplayObject;
using platform::display::Event;

// Drives the liquid popup the way its user would and compares the popup's records with the density
// the liquid really has. A container is placed on the bench in its own shell, the popup is opened
// on that shell, and report() then imitates a row's control by sending the CHANGE event the popup
// reacts to. Row 0 is the slider and row 1 the list; both write the same density, so a test that
// moves one can read the result in the other. One popup serves a whole test, even when it is
// opened on several shells in turn.
class FluidMechanicPopupTest : public popup_test::PopupFixture {
 protected:
  // Each call moves x_ on by 450 px, so containers placed in one test stand side by side at 300,
  // 750, 1200 and so on.
  std::shared_ptr<physics::EquipmentShell> place(const std::shared_ptr<experimentalApparatus::EABase>& item) {
    physics::BenchScene::AddOptions o;
    o.footholdGlobalPoint = platform::display::Point{x_, 800};
    x_ += 450;
    o.isCreateNew = true;
    return physics::BenchScene::addEquipmentShell(*bench, item, o);
  }
  // The event is sent from the parent of the row's control, which is why a parent is asserted
  // first. A failed ASSERT leaves this helper but not the test that called it.
  void report(std::size_t row, const char* key, Value v) {
    auto* o = dynamic_cast<DisplayObject*>(popup->rows()[row].get());
    ASSERT_TRUE(o && o->parent());
    Value data = Value::object();
    data["label"] = popup->records()[row]["textLeft"];
    data[key] = std::move(v);
    o->parent()->dispatchEventWith(Event::CHANGE, false, platform::core::Body(data));
  }
  std::vector<std::string> listNames() const {
    std::vector<std::string> out;
    const auto& g = popup->records()[1]["group"];
    for (std::size_t i = 0; i < g.size(); ++i) out.push_back(g[i].asString());
    return out;
  }
  static std::string name(const char* key) { return physics::Locale::getInstance().getProperty(key); }
  void SetUp() override {
    PopupFixture::SetUp();
    popup = mech::FluidMechanicPopup::create();
    stage->addChild(popup);
    tick(0);
  }
  double x_ = 300;
  std::shared_ptr<mech::FluidMechanicPopup> popup;
};

TEST_F(FluidMechanicPopupTest, EachContainerOffersItsRangeAndTheLiquidsWithinIt) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<mech::MechanicsBase>()> make;
    double lo, hi, preset;
    std::vector<const char*> offered;
    const char* selected;
  } cases[] = {
      {"beaker", [] { return mech::WaterBeaker::create(); }, 0.7, 13.6, 1,
       {"liquid_water", "liquid_salt_water", "liquid_kerosene", "liquid_alcohol"}, "liquid_water"},
      {"salt water", [] { return mech::WaterBeaker2::create(); }, 1, 1.33, 1.1,
       {"liquid_water", "liquid_salt_water"}, "liquid_salt_water"},
      {"oil", [] { return mech::WaterBeaker3::create(); }, 0.7, 13.6, 0.8,
       {"liquid_water", "liquid_salt_water", "liquid_kerosene", "liquid_alcohol"}, "liquid_kerosene"},
      {"composition tube", [] { return mech::MotionComposition::create(); }, 0.7, 13.6, 1,
       {"liquid_water", "liquid_salt_water", "liquid_kerosene", "liquid_alcohol"}, "liquid_water"},
  };
  // Loaded ahead of the loop because its last case creates a MotionComposition.
  ASSERT_TRUE(mechtest::loadApparatusAtlas("MotionComposition"));
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = c.make();
    auto shell = place(item);
    auto liquid = std::dynamic_pointer_cast<mech::FluidBase>(
        item->allowSetingBody()->userData().viewAs<platform::display::DisplayObject>());
    ASSERT_TRUE(liquid);
    // The top of the range differs from the preset in all four cases, so a popup that poured the
    // preset on opening would be caught by the next check.
    liquid->setDensity(c.hi);
    popup->setCurrentEquipmentShell(shell);
    EXPECT_DOUBLE_EQ(liquid->density(), c.hi) << "opening changes nothing";
    EXPECT_EQ(popup->editedBody(), item->allowSetingBody());
    const auto& slider = popup->records()[0]["slider"];
    EXPECT_DOUBLE_EQ(slider["min"].toNumber(), c.lo);
    EXPECT_DOUBLE_EQ(slider["max"].toNumber(), c.hi);
    EXPECT_DOUBLE_EQ(slider["value"].toNumber(), c.hi);
    std::vector<std::string> want;
    for (auto* k : c.offered) want.push_back(name(k));
    EXPECT_EQ(listNames(), want);

    report(1, "selected", 1);  // salt water, offered everywhere
    EXPECT_DOUBLE_EQ(liquid->density(), 1.1);
    EXPECT_DOUBLE_EQ(popup->records()[0]["slider"]["value"].toNumber(), 1.1) << "the slider moves there";
    // 1.25 lies inside even the narrowest range, 1 to 1.33, so one value serves all four
    // containers.
    report(0, "num", 1.25);
    EXPECT_DOUBLE_EQ(liquid->density(), 1.25);
    // Index 7 is past the end of both list lengths in the table, 2 and 4.
    report(1, "selected", 7);
    EXPECT_DOUBLE_EQ(liquid->density(), 1.25) << "a choice beyond the list changes nothing";

    popup->resetButton()->dispatchEventWith(Event::TRIGGERED);
    EXPECT_DOUBLE_EQ(liquid->density(), c.preset) << "Reset pours the container's own liquid";
    // The index is checked before it subscripts the list. For the oil, 0.8 fits kerosene and
    // alcohol alike, and kerosene, the earlier entry, is expected.
    const int sel = popup->records()[1]["selectedIndex"].toInt();
    ASSERT_GE(sel, 0);
    EXPECT_EQ(listNames()[sel], name(c.selected));
  }
}

// Density cannot tell entries 2 and 3 apart, so selectedIndex is read as well: a popup that looked
// its entry up from 0.8 alone could jump back from 3 to 2.
TEST_F(FluidMechanicPopupTest, KeroseneThenAlcoholBothGiveEightTenths) {
  auto b = mech::WaterBeaker::create();
  popup->setCurrentEquipmentShell(place(b));
  report(1, "selected", 2);
  EXPECT_DOUBLE_EQ(b->water()->density(), 0.8);
  report(1, "selected", 3);
  EXPECT_DOUBLE_EQ(b->water()->density(), 0.8);
  EXPECT_EQ(popup->records()[1]["selectedIndex"].toInt(), 3);
  EXPECT_EQ(b->getData()["dens"].toNumber(), 0.8) << "and it is what the record saves";
}

}  // namespace
