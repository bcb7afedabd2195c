// The slope and plane: its readout of the distance a body slides (in whole
// millimetres), the start and end lines and their hide delay, its record,
// and the slide distance on a covered plane against v²/(2μg).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <tuple>

#include "mech/support/ApparatusAtlas.h"
#include "mech/support/ApparatusFixture.h"
#include "mech/body/Box.h"
#include "mech/apparatus/slope/WoodSlopesPlane.h"
#include "mech/apparatus/slope/SlideReadout.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/phys/World.h"

namespace {

using mech::SlideReadout;
using mech::WoodSlopesPlane;
using platform::phys::Vec2;

TEST(SlideReadoutTest, DistanceLabelAndDimensionLine) {
  struct Case {
    double start, end;
    const char* text;
    double labelX;
    std::size_t pieces;
  } cases[] = {
      {600, 900, "100mm", 700, 2},  // a run of 300 units
      {900, 600, "100mm", 700, 2},  // either way round
      {600, 690, "30mm", 595, 0},   // 90 apart: no dimension line
      {600, 700, "33mm", 600, 0},   // exactly 100: still none
      {600, 601.5, "1mm", 550.75, 0},  // half a millimetre rounds up
      {600, 600, "0mm", 550, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SlideReadout::text(c.start, c.end), c.text);
    EXPECT_DOUBLE_EQ(SlideReadout::labelX(c.start, c.end), c.labelX);
    EXPECT_EQ(SlideReadout::dimension(c.start, c.end).size(), c.pieces);
  }
  const auto d = SlideReadout::dimension(900, 600);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_DOUBLE_EQ(d[0].first, 601);  // from the left line
  EXPECT_DOUBLE_EQ(d[0].second, 700);
  EXPECT_DOUBLE_EQ(d[1].first, 830);  // past the 130-wide label
  EXPECT_DOUBLE_EQ(d[1].second, 900);
}

class WoodSlopesPlaneTest : public mechtest::ApparatusFixture {
 protected:
  // The base's underside on the floor.
  static constexpr double kX = 200, kY = 1436 - 213.05;
  void SetUp() override {
    ApparatusFixture::SetUp();
    ASSERT_TRUE(mechtest::loadApparatusAtlas("WoodSlopesPlane"));
  }
  std::shared_ptr<WoodSlopesPlane> slope() {
    auto s = WoodSlopesPlane::create();
    mechtest::BenchDouble::put(s, kX, kY);
    return s;
  }
  // A drawn box w × h standing on the plane with its left edge at apparatus x.
  std::shared_ptr<mech::Box> boxOnPlane(double left, double w = 60, double h = 40) {
    auto b = mech::Box::create(0, 0, w, h);
    mechtest::BenchDouble::put(b, kX + left + w / 2, kY + WoodSlopesPlane::kPlaneY - h / 2 - 0.5);
    return b;
  }
  static void setFriction(platform::phys::Body& body, double dynamic, double stat) {
    for (auto& s : body.shapes()) {
      auto m = s->material();
      m.dynamicFriction = dynamic;
      m.staticFriction = stat;
      s->setMaterial(m);
    }
  }
};

TEST_F(WoodSlopesPlaneTest, BuildsItsOutlineLockedAndRollingFrictionOne) {
  auto s = slope();
  auto body = s->body();
  ASSERT_TRUE(body);
  EXPECT_EQ(body->type(), platform::phys::BodyType::Dynamic);
  EXPECT_FALSE(s->allowSlice());
  EXPECT_FALSE(s->allowRotation());
  for (auto& sh : body->shapes()) EXPECT_DOUBLE_EQ(sh->material().rollingFriction, 1);
  // The outline: solid under the plane and the ramp, open above them.
  for (auto [x, y, inside] : {std::tuple{1000.0, 180.0, true}, {1000.0, 140.0, false}, {150.0, 60.0, true},
                              {400.0, 80.0, false}, {20.0, 150.0, false}})
    EXPECT_EQ(body->contains({kX + x, kY + y}), inside) << x << "," << y;
  frame(30);
  EXPECT_NEAR(body->rotation(), 0, 1e-9);
  EXPECT_NEAR(body->position().y, kY, 1) << "rests on the floor";
  EXPECT_EQ(s->getPropertySetClassName(), WoodSlopesPlane::kPopupClassName);
}

TEST_F(WoodSlopesPlaneTest, CoverIndexShowsItsPictureAndChangesNoFriction) {
  auto s = slope();
  auto covers = s->covers();  // glass, cotton cloth, towel
  struct Case {
    int index, mode, shown;
  } cases[] = {{1, 1, 0}, {2, 2, 1}, {3, 3, 2}, {0, 0, -1}, {-1, 0, -1}};
  for (auto& c : cases) {
    s->setselectedIndex(c.index);
    EXPECT_EQ(s->mode(), c.mode) << c.index;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(covers[i]->visible(), i == c.shown) << c.index << " cover " << i;
    EXPECT_DOUBLE_EQ(s->body()->shapes().front()->material().rollingFriction, 1);
  }
}

TEST_F(WoodSlopesPlaneTest, LinesFollowTheFrontEdgeAndHideAfterTwoHundredMilliseconds) {
  auto s = slope();
  frame(5);
  auto b = boxOnPlane(600);
  frame(3);
  ASSERT_EQ(s->measuredBody(), b->body());
  EXPECT_TRUE(s->startLine()->visible());
  EXPECT_NEAR(s->startLine()->x(), 660, 1) << "the box's right edge";
  // It is pushed 300 units along: the end line follows, the start stays.
  b->body()->setPosition(b->body()->position() + Vec2{300, 0});
  frame(1);
  EXPECT_NEAR(s->startLine()->x(), 660, 1);
  EXPECT_NEAR(s->endLine()->x(), 960, 1);
  EXPECT_EQ(s->distanceLabel()->text(), "100mm");
  EXPECT_TRUE(s->distanceLabel()->visible());
  EXPECT_TRUE(s->dimensionLine()->visible());
  // The slope rests on the floor: its readout stays above the plane, clear
  // of the floor band under the bottom tool bar and of the box on the plane.
  for (platform::display::DisplayObject* part : {static_cast<platform::display::DisplayObject*>(
                                                     s->distanceLabel().get()),
                                                 static_cast<platform::display::DisplayObject*>(
                                                     s->dimensionLine().get())}) {
    const auto shown = part->getBounds(s.get());
    EXPECT_GE(shown.y, 0) << "within the lines' reach";
    EXPECT_LE(shown.bottom(), b->getBounds(s.get()).y) << "above the box and the plane";
  }

  // Lifted off and back within 200 ms: the same measurement goes on.
  const Vec2 onPlane = b->body()->position();
  b->body()->setPosition(onPlane + Vec2{0, -400});
  frame(2);
  wait(150);
  b->body()->setPosition(onPlane);
  b->body()->setVelocity({0, 0});
  frame(2);
  wait(100);
  EXPECT_TRUE(s->startLine()->visible());
  EXPECT_NEAR(s->startLine()->x(), 660, 1) << "kept its start";

  // Lifted off for longer: lines and text vanish.
  b->body()->setPosition(onPlane + Vec2{0, -400});
  b->body()->setType(platform::phys::BodyType::Kinematic);
  frame(2);
  wait(150);
  EXPECT_TRUE(s->endLine()->visible());
  wait(60);
  EXPECT_FALSE(s->measuredBody());
  for (platform::display::DisplayObject* part : std::initializer_list<platform::display::DisplayObject*>{
           s->startLine().get(), s->endLine().get(), s->distanceLabel().get(), s->dimensionLine().get()})
    EXPECT_FALSE(part->visible());
}

TEST_F(WoodSlopesPlaneTest, ATrolleyLetGoOnTheRampKeepsItsStartLineAndReadsItsRun) {
  auto s = slope();
  frame(5);
  const double rampAngle = std::atan2(151.05 - 48.05, 529.95 - 236);
  auto cart = car(kX + 330, kY + 48.05 + (330 - 236) * std::tan(rampAngle) - 45, rampAngle);
  double start = 0;
  for (int i = 0; i < 240; ++i) {
    frame();
    if (i == 5) {
      ASSERT_TRUE(s->measuredBody()) << "it touched";
      start = s->startLine()->x();
      EXPECT_NEAR(start, s->frontEdge(cart->body()), 15) << "at its front edge when it touched";
    }
    if (i > 5) EXPECT_DOUBLE_EQ(s->startLine()->x(), start) << "the start line stays, frame " << i;
  }
  const double end = s->endLine()->x();
  EXPECT_GT(end - start, 300) << "it ran down onto the plane";
  EXPECT_NEAR(end, s->frontEdge(cart->body()), 1e-9);
  EXPECT_EQ(s->distanceLabel()->text(), SlideReadout::text(start, end));
  std::printf("slope: trolley ran %.1f units, reads %s\n", end - start, s->distanceLabel()->text().c_str());
}

TEST_F(WoodSlopesPlaneTest, RecordKeepsCoverAndRollingFrictionAndClampsHostileValues) {
  auto s = slope();
  s->setselectedIndex(3);
  for (auto& sh : s->body()->shapes()) {
    auto m = sh->material();
    m.rollingFriction = 2;
    sh->setMaterial(m);
  }
  auto record = s->getData();
  EXPECT_EQ(record["mode"].toInt(), 3);
  EXPECT_DOUBLE_EQ(record["rollingFriction"].toNumber(), 2);

  auto restore = [this](const platform::core::Value& r) {
    auto copy = WoodSlopesPlane::create();
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(copy);
    shell->addChild(copy);
    equipment->addChild(shell);
    copy->setData(r);
    return copy;
  };
  auto copy = restore(record);
  ASSERT_TRUE(copy->body());
  EXPECT_EQ(copy->mode(), 3);
  EXPECT_TRUE(copy->covers()[2]->visible());
  for (auto& sh : copy->body()->shapes()) EXPECT_DOUBLE_EQ(sh->material().rollingFriction, 2);
  EXPECT_TRUE(copy->getData() == record) << "save, open, save: equal";

  struct Case {
    platform::core::Value mode, rolling;
    int wantMode;
    double wantRolling;
  } cases[] = {{99, 1e9, 3, 2}, {-5, -1, 0, 0}, {"x", "y", 0, 1}, {{}, {}, 0, 1}};
  for (auto& c : cases) {
    auto r = record;
    r["mode"] = c.mode;
    r["rollingFriction"] = c.rolling;
    if (c.mode.isNullish()) r.erase("mode");
    if (c.rolling.isNullish()) r.erase("rollingFriction");
    auto hostile = restore(r);
    ASSERT_TRUE(hostile->body());
    EXPECT_EQ(hostile->mode(), c.wantMode) << c.wantMode;
    EXPECT_DOUBLE_EQ(hostile->body()->shapes().front()->material().rollingFriction, c.wantRolling)
        << c.wantRolling;
  }
}

// A box slides down the ramp onto the glass-covered plane: from the speed
// it has on the plane, it slides v²/(2μg) with μ the geometric mean of the
// two dynamic frictions, g the world's 2000 units/s².
TEST_F(WoodSlopesPlaneTest, SlideOnThePlaneIsVSquaredOverTwoMuG) {
  auto s = slope();
  mech::WoodViewInterface::applySurfaceFriction(*s->body(), 1);  // glass: 0.5, static 0.25
  frame(5);
  auto b = mech::Box::create(0, 0, 60, 40);
  // On the ramp near its top (the ramp runs from (236, 48) to (530, 151)).
  const double rampAngle = std::atan2(151.05 - 48.05, 529.95 - 236);
  const Vec2 foot{kX + 300, kY + 48.05 + (300 - 236) * std::tan(rampAngle)};
  b->setRotation(rampAngle);
  mechtest::BenchDouble::put(b, foot.x + 20 * std::sin(rampAngle), foot.y - 21 * std::cos(rampAngle));
  setFriction(*b->body(), 0.1, 0.1);
  // Pushed off down the ramp, so that it runs over the foot onto the plane.
  b->body()->setVelocity(Vec2{std::cos(rampAngle), std::sin(rampAngle)} * 900);
  const double mu = std::sqrt(0.1 * 0.5), g = 2000;

  std::optional<double> v, from;
  double last = 0;
  for (int i = 0; i < 600; ++i) {
    frame();
    const auto body = b->body();
    const auto box = body->bounds();
    // Fully on the plane, level, no longer bouncing.
    if (!v && box.minX > kX + WoodSlopesPlane::kPlaneLeft + 40 && std::abs(body->rotation()) < 1e-3 &&
        std::abs(body->velocity().y) < 1) {
      v = body->velocity().x;
      from = body->position().x;
    }
    if (v && std::abs(body->velocity().x) < 1e-3) break;
    last = body->position().x;
  }
  ASSERT_TRUE(v) << "the box reached the plane";
  ASSERT_GT(*v, 200) << "and slides on it";
  const double slid = last - *from, expected = *v * *v / (2 * mu * g);
  RecordProperty("slide_units", std::to_string(slid));
  RecordProperty("closed_form_units", std::to_string(expected));
  std::printf("slope: v %.1f units/s, slid %.1f, v^2/(2 mu g) %.1f (%.2f %%)\n", *v, slid, expected,
              100 * (slid - expected) / expected);
  EXPECT_NEAR(slid, expected, 0.03 * expected);
  EXPECT_LT(std::abs(s->body()->velocity().x), 1) << "the apparatus stays put";
  EXPECT_TRUE(s->distanceLabel()->visible()) << "the slide is read off";
}

}  // namespace
