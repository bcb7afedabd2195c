// The magnetic field core against its law (a pole's field k·m/d², no far
// cut) and a pass over a bench of magnets and compasses.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "electricity/field/MagApparatus.h"
#include "electricity/field/MagneticField_Update.h"
#include "electricity/support/FieldBench.h"

using namespace electricity;

namespace {

// The pole is both apparatus and field source, so it can stand on the bench alone or be a part of
// a Magnet.
struct Pole : MagApparatus, MagPole {
  Pole(std::string id, double m, double x, double y) {
    uid = std::move(id);
    magNum = m;
    magPoint = {x, y};
    isYuan = true;
  }
  void setMagtricField(const MagField& f) override { fields.push_back(f); }
  std::vector<MagField> fields;
};

// Not a MagPole, so it adds nothing to the field. It only receives: the field at its rotation
// origin, as a vector and not an angle, and the magnetometer's reading.
struct Compass : MagApparatus {
  explicit Compass(FieldPoint at) : at(at) {}
  std::optional<FieldPoint> rotationOrigin() const override { return at; }
  void freshRotation(double x, double y) override { turns.push_back({x, y}); }
  void caculateOver() override { ++overs; }
  void freshMag(double r) override { readings.push_back(r); }
  FieldPoint at;
  std::vector<FieldPoint> turns;
  std::vector<double> readings;
  int overs = 0;
};

// The two poles have equal and opposite strength, the positive one at the origin and the other gap
// px along x. The magnet has no strength of its own; the pass reaches the poles through
// zuheCompArrMag.
struct Magnet : MagApparatus {
  Magnet(double m, double gap) {
    isZuHeMag = true;
    north = std::make_shared<Pole>("n", m, 0, 0);
    south = std::make_shared<Pole>("s", -m, gap, 0);
    zuheCompArrMag = {north, south};
  }
  std::shared_ptr<Pole> north, south;
};

}  // namespace

TEST(MagneticFieldTest, APolesFieldIsKmOverDSquaredAtAnyDistance) {
  struct Case {
    double m, cx, cy, px, py;
  };
  // The third case is 10000 px out, where a cut like the electric field's would give 0, and the
  // fourth lies on the pole itself, where the field must be exactly 0.
  std::vector<Case> cases = {{1, 0, 0, 100, 0}, {-1, 0, 0, 100, 0}, {1, 0, 0, 10000, 0}, {2, 3, 4, 3, 4},
                             {-7, 50, -20, -400, 900}};
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> pos(-2000, 2000), m(-10, 10);
  for (int i = 0; i < 50; ++i) cases.push_back({m(rng), pos(rng), pos(rng), pos(rng), pos(rng)});
  for (const Case& c : cases) {
    MagneticFieldCore core;
    core.appendOne("p", c.m, c.cx, c.cy);
    const auto v = core.getMagV(c.px, c.py);
    const double dx = c.px - c.cx, dy = c.py - c.cy, d = std::hypot(dx, dy);
    double wantX = 0, wantY = 0;
    if (d > 0) {
      const double magnitude = 1e6 * std::abs(c.m) / (d * d), sign = c.m >= 0 ? 1 : -1;
      wantX = sign * magnitude * dx / d;
      wantY = sign * magnitude * dy / d;
    }
    for (auto [got, want] : {std::pair{v.x, wantX}, std::pair{v.y, wantY}}) {
      if (want == 0)
        EXPECT_EQ(got, 0);
      else
        EXPECT_LE(std::abs(got - want) / std::abs(want), 1e-9) << c.m << " at " << d;
    }
  }
  MagneticFieldCore core;
  core.appendOne("p", 1, 0, 0);
  EXPECT_DOUBLE_EQ(core.getMagV(100, 0).x, 100);
  EXPECT_DOUBLE_EQ(core.getMagV(10000, 0).x, 0.01);
}

TEST(MagneticFieldTest, AMagnetsPolesAreEachOthersNearestAndTheCompassTurnsWithTheField) {
  auto bench = std::make_shared<FieldBench>();
  auto magnet = std::make_shared<Magnet>(5, 60);
  auto compass = std::make_shared<Compass>(FieldPoint{30, 40});
  // The compass comes before the magnet, yet must be turned by both poles, so the pass has to
  // gather the poles before it turns anything.
  bench->topmostFirst = {compass, magnet};
  MagneticField_Update update(bench);
  update.checkAllChanged(magnet.get());
  ASSERT_EQ(magnet->north->fields.size(), 1u);
  EXPECT_EQ(magnet->north->fields[0].nearNum, -5);
  EXPECT_EQ(magnet->north->fields[0].nearItem.lock(), magnet->south);
  EXPECT_EQ(magnet->south->fields[0].nearNum, 5);
  EXPECT_EQ(magnet->south->fields[0].nearItem.lock(), magnet->north);
  // At the north pole only the south one acts: towards it, 10⁶·5/60².
  EXPECT_DOUBLE_EQ(magnet->north->fields[0].x, 1e6 * 5 / 3600);
  // The compass at (30, 40) is 50 px from both poles.
  ASSERT_EQ(compass->turns.size(), 1u);
  // This is k·m/d³, which multiplied by an offset gives a component: 5e6 / 125000 = 40. The north
  // pole pushes by (30, 40) and the south pulls by (30, −40), so x adds up to 2400 and y cancels.
  const double s = 1e6 * 5 / (50.0 * 50 * 50);
  EXPECT_NEAR(compass->turns[0].x, s * 30 + s * 30, 1e-12);
  EXPECT_NEAR(compass->turns[0].y, s * 40 - s * 40, 1e-12);
  EXPECT_EQ(compass->overs, 1);
  // The list names the uids to leave out, so excluding "n" leaves the south pole. It lies 100 px
  // straight below the point in y, hence a pull of −500.
  std::vector<std::string> onlySouth = {"n"};
  EXPECT_DOUBLE_EQ(compass->getMagVFunc({60, 100}, &onlySouth).y, -1e6 * 5 / 1e4);
}

TEST(MagneticFieldTest, AZeroPoleIsNobodysNearestAndALonePoleHearsNothing) {
  auto bench = std::make_shared<FieldBench>();
  auto a = std::make_shared<Pole>("a", 2, 0, 0), zero = std::make_shared<Pole>("z", 0, 10, 0),
       far = std::make_shared<Pole>("f", -3, 90, 0);
  bench->topmostFirst = {a, zero, far};
  MagneticField_Update update(bench);
  update.checkAllChanged(a.get());
  // The zero pole is only 10 px from a but is passed over for the one at 90 px. It still receives
  // a field call itself, with a as its nearest.
  EXPECT_EQ(a->fields.at(0).nearItem.lock(), far);
  EXPECT_EQ(zero->fields.at(0).nearItem.lock(), a);
  bench->topmostFirst = {a, zero};
  update.checkAllChanged(a.get());
  // The count stays at 1 from the first pass: a pole of strength 0 leaves a with no nearest one,
  // so the second pass makes no call to it.
  EXPECT_EQ(a->fields.size(), 1u) << "its only other pole has strength 0";
}

TEST(MagneticFieldTest, ACompassWithoutPolesReadsZeroAndALockedOneOnlyHearsTheMagnetometer) {
  auto bench = std::make_shared<FieldBench>();
  auto free = std::make_shared<Compass>(FieldPoint{5, 5}), locked = std::make_shared<Compass>(FieldPoint{});
  locked->isLock = true;
  bench->topmostFirst = {free, locked};
  MagneticField_Update update(bench);
  // Readings go to the compasses collected by the last pass, so before the first pass nobody is
  // there to hear one.
  update.freshMag(3.5);
  EXPECT_TRUE(free->readings.empty()) << "no pass yet";
  update.checkAllChanged(free.get());
  ASSERT_EQ(free->turns.size(), 1u);
  // Without poles the compass is still turned, with a zero vector, so it does not keep the field
  // of an earlier pass.
  EXPECT_EQ(free->turns[0].x, 0);
  EXPECT_EQ(free->turns[0].y, 0);
  EXPECT_TRUE(locked->turns.empty());
  EXPECT_EQ(locked->overs, 0);
  update.freshMag(12.5);
  EXPECT_EQ(free->readings, std::vector<double>{12.5});
  // The lock holds back the turn and caculateOver, but the compass is collected all the same and
  // so gets the reading.
  EXPECT_EQ(locked->readings, std::vector<double>{12.5});
  // Off the bench: nothing is collected and the reading reaches nobody.
  Compass stray(FieldPoint{});
  // A pass for an apparatus on no bench empties the collection, which is why the next reading
  // leaves the count at 1.
  update.checkAllChanged(&stray);
  update.freshMag(1);
  EXPECT_EQ(free->readings.size(), 1u);
}
