// The field cores on the real bench: charged bodies and a compass in
// equipment shells, the touching test made with their stage bounds.

#include "BenchFixture.h"
#include "electricity/field/ElecCharged.h"
#include "electricity/field/ElectricField_Update.h"
#include "electricity/field/MagApparatus.h"
#include "electricity/field/MagneticField_Update.h"
#include "physics/view/equipment/BenchFieldComponents.h"

namespace {

using electricity::FieldPoint;
using electricity::FieldRect;

// A 40 × 40 charged body whose charge sits at its centre.
class ChargedBall : public experimentalApparatus::EABase,
                    public electricity::ElecCharged,
                    public electricity::ElecFieldItem {
 public:
  static std::shared_ptr<ChargedBall> make(const std::string& id, double q) {
    auto b = std::shared_ptr<ChargedBall>(new ChargedBall());
    b->addChild(platform::display::Quad::create(40, 40));
    b->uid = id;
    b->elecNum = q;
    b->isYuan = b->canhit = true;
    return b;
  }
  std::string qualifiedClassName() const override { return "cn.com.mirelo.test::ChargedBall"; }
  // Takes the charge position from the centre of the 40 by 40 picture in stage coordinates. A ball
  // whose shell stands at (400, 100) gets (420, 120).
  void caculateBegin() override {
    const auto c = localToGlobal({20, 20});
    elecPoint = {c.x, c.y};
  }
  const void* hitSP() const override { return this; }
  std::optional<FieldRect> hitBounds() const override {
    // With a null target the bounds are in stage space, so balls in different shells can be
    // compared directly.
    const auto r = getBounds(nullptr);
    return FieldRect{r.x, r.y, r.width, r.height};
  }
  void setElectricField(const ElectricField& f) override { field = f; }
  // Stays empty until the core hands over a field, so a test can tell a zero field from none
  // delivered.
  std::optional<ElectricField> field;
};

// A compass that does not turn: it reports its origin on the stage as the place to measure the
// field and notes the vector it is given.
class Compass : public experimentalApparatus::EABase, public electricity::MagApparatus {
 public:
  static std::shared_ptr<Compass> make() { return std::shared_ptr<Compass>(new Compass()); }
  std::string qualifiedClassName() const override { return "cn.com.mirelo.test::Compass"; }
  std::optional<FieldPoint> rotationOrigin() const override {
    const auto o = localToGlobal({0, 0});
    return FieldPoint{o.x, o.y};
  }
  void freshRotation(double x, double y) override { turned = FieldPoint{x, y}; }
  std::optional<FieldPoint> turned;
};

class Pole : public experimentalApparatus::EABase, public electricity::MagApparatus, public electricity::MagPole {
 public:
  static std::shared_ptr<Pole> make(double m) {
    auto p = std::shared_ptr<Pole>(new Pole());
    p->uid = "pole";
    p->magNum = m;
    p->isYuan = true;
    return p;
  }
  std::string qualifiedClassName() const override { return "cn.com.mirelo.test::Pole"; }
  // Unlike the ball, the pole has no centre offset, so its position is exactly that of its shell.
  void caculateBegin() override {
    const auto o = localToGlobal({0, 0});
    magPoint = {o.x, o.y};
  }
};

class BenchFieldComponentsTest : public bench_test::BenchFixture {
 protected:
  // Takes any apparatus type, where the fixture's place accepts only a Gadget, and leaves the
  // container and realer links unset. Each new shell goes on top, so the order of calls decides
  // the scan order.
  template <class T>
  std::shared_ptr<physics::EquipmentShell> wrap(const std::shared_ptr<T>& a, double x, double y) {
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(a);
    shell->addChild(a);
    shell->setX(x);
    shell->setY(y);
    bench->equipmentContainer->addChild(shell);
    return shell;
  }
};

}  // namespace

TEST_F(BenchFieldComponentsTest, TouchingBallsShareAndEveryChargeAndCompassGetsItsField) {
  auto a = ChargedBall::make("a", 1), b = ChargedBall::make("b", 2), far = ChargedBall::make("c", -3);
  wrap(a, 100, 100);
  wrap(b, 130, 100);  // overlaps a by 10 px
  wrap(far, 400, 100);
  auto compass = Compass::make();
  wrap(compass, 600, 300);
  auto pole = Pole::make(2);
  wrap(pole, 600, 400);

  auto seen = std::make_shared<physics::BenchFieldComponents>();
  electricity::ElectricField_Update elec(seen);
  // The apparatus passed in is the way to the bench: the others are found through the shell it
  // sits in.
  elec.checkAllChanged(a.get());
  EXPECT_EQ(elec.staCompArr->size(), 3u) << "the compass and the pole carry no charge";
  // The ball added last is expected first. The cast is needed because ElecCharged is a second
  // base, whose address differs from that of the whole object.
  EXPECT_EQ(elec.staCompArr->front().get(), static_cast<electricity::ElecCharged*>(far.get()))
      << "topmost first";
  // Touching bodies share their charge equally: (1 + 2) / 2 = 1.5 each. The third ball touches
  // nothing and keeps its -3.
  EXPECT_DOUBLE_EQ(a->elecNum, 1.5);
  EXPECT_DOUBLE_EQ(b->elecNum, 1.5);
  EXPECT_EQ(far->elecNum, -3);
  // a and b are 30 px apart (weight 1), c is 300 px from a and 270 from b.
  EXPECT_DOUBLE_EQ(a->ganNum, 1.5);
  // At 270 px and more the neighbours no longer count, whereas b, 30 px from a, counts in full
  // with its 1.5.
  EXPECT_DOUBLE_EQ(far->ganNum, 0);
  ASSERT_TRUE(a->field && b->field && far->field);
  EXPECT_EQ(a->field->nearNum, 1.5);
  EXPECT_EQ(far->field->nearNum, 1.5);
  // At c (420, 120): a from 300 px away, b from 270 px, both outwards.
  EXPECT_NEAR(far->field->x, 9e9 * 1.5 / (300.0 * 300) + 9e9 * 1.5 / (270.0 * 270), 1e-3);

  electricity::MagneticField_Update mag(seen);
  mag.checkAllChanged(compass.get());
  ASSERT_TRUE(compass->turned);
  // The pole of strength 2 lies 100 px straight below the compass, so the vector is -1e6 * 2 /
  // 10000 = -200 in y, pointing up and away from it, with no x part.
  EXPECT_DOUBLE_EQ(compass->turned->y, -1e6 * 2 / (100.0 * 100));
  EXPECT_EQ(compass->turned->x, 0);

  // An apparatus outside any shell finds nothing.
  auto loose = ChargedBall::make("l", 1);
  // The same core is used again, so the empty list also shows that a scan does not keep the
  // results of the one before.
  elec.checkAllChanged(loose.get());
  EXPECT_TRUE(elec.allCompArr->empty());
}
