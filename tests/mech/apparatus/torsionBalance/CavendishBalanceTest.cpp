// The torsion balance on a bench: a ball let go within 50 px of a free mark
// snaps to its centre and each snapped ball turns the mirror 0.01 rad and
// the clips one frame, moving the spot 8.2 px down the ruler; a ball at
// 50 px, or near a mark that is held, stays loose; a touch that begins
// near a held mark releases that mark's joint, whichever ball it holds; the
// beam drags the balance with its snapped balls and leaves the pen and
// ruler; a rebuilt balance is as new; a delete leaves no body or joint
// behind.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "mech/support/ApparatusAtlas.h"
#include "mech/support/HangingFixture.h"
#include "mech/body/Box.h"
#include "mech/apparatus/torsionBalance/CavendishBalance.h"
#include "mech/body/SmallBall.h"
#include "mech/apparatus/torsionBalance/CavendishReading.h"
#include "mech/apparatus/ruler/Ruler.h"
#include "physics/utils/ClassRegister.h"

namespace {

using mech::CavendishBalance;
using mech::cavendishBalance::CavendishReading;
using platform::display::TouchPhase;
using Vec2 = platform::phys::Vec2;

class CavendishBalanceTest : public mechtest::HangingFixture {
 protected:
  void SetUp() override {
    HangingFixture::SetUp();
    ASSERT_TRUE(mechtest::loadApparatusAtlas(CavendishBalance::kAtlas));
    // The balance makes its ruler by name, as the lab's class table enters it.
    physics::ClassRegister::getInstance().addCreatables<experimentalApparatus::EABase, mech::Ruler>(
        physics::ClassRole::Apparatus);
    // The balls' own picture too, so that a touch finds them.
    const std::string ball = std::string(std::getenv("LABBENCH_APP_DIR")) + "/assets/equ_assets/SmallBall";
    std::ifstream in(ball + ".xml", std::ios::binary);
    std::ostringstream xml;
    xml << in.rdbuf();
    auto* manager = dynamic_cast<physics::RManagerImpl*>(platform::core::Context::current().find<physics::IRManager>());
    ASSERT_TRUE(manager && manager->addTextureAtlas("SmallBall", physics::Picture::file(ball + ".png"), xml.str()));
  }
  std::shared_ptr<CavendishBalance> balance() {
    auto b = put<CavendishBalance>(900, 700);
    step(60);  // the mirror reaches its weld
    return b;
  }
  static Vec2 mark(const CavendishBalance& b, int k) {
    return b.body()->localPointToWorld(k == 0 ? CavendishReading::kMark1 : CavendishReading::kMark2);
  }
  // Holds the ball at `at` and lets it go there, as a user's tap does.
  void tapBallAt(CavendishBalance& b, int k, Vec2 at) {
    auto& ball = b.ball(k);
    ball->body()->setPosition(at);
    ball->body()->setVelocity({0, 0});
    ball->setX(at.x);
    ball->setY(at.y);
    touch(1, TouchPhase::Began, at.x, at.y);
    touch(1, TouchPhase::Ended, at.x, at.y);
  }
  static std::shared_ptr<mech::MechanicsBase> makeBalance(const std::string& type) {
    return type == CavendishBalance::kClassName ? CavendishBalance::create() : nullptr;
  }
  double settledSpot(CavendishBalance& b) {
    step(90);
    auto s = b.spot();
    EXPECT_TRUE(s) << "the beam ends on the ruler";
    return s.value_or(NAN);
  }
};

TEST_F(CavendishBalanceTest, EachSnappedBallTurnsTheMirrorAndMovesTheSpotDownTheRuler) {
  auto b = balance();
  EXPECT_EQ(b->count(), 0);
  EXPECT_EQ(b->beamFrame(), 0);
  EXPECT_NEAR(b->mirrorTurn(), 0, 1e-3);
  const double none = settledSpot(*b);
  EXPECT_NEAR(none, -11.4, 0.5) << "about 11 px above the ruler's centre";
  const double closed = 392 * (std::tan(0.22) - std::tan(0.2));

  tapBallAt(*b, 0, mark(*b, 0) + Vec2{49, 0});
  EXPECT_EQ(b->count(), 1);
  EXPECT_TRUE(b->markHeld(0));
  EXPECT_EQ(b->beamFrame(), 1);
  const double one = settledSpot(*b);
  const Vec2 at = b->ball(0)->body()->position() - mark(*b, 0);
  EXPECT_LT(at.length(), 1) << "snapped to the mark's centre";
  EXPECT_NEAR(b->mirrorTurn(), 0.01, 1e-3);
  EXPECT_NEAR(one - none, closed, 0.5);

  tapBallAt(*b, 1, mark(*b, 1) + Vec2{0, -30});
  EXPECT_EQ(b->count(), 2);
  EXPECT_EQ(b->beamFrame(), 2);
  const double two = settledSpot(*b);
  EXPECT_NEAR(b->mirrorTurn(), 0.02, 1e-3);
  EXPECT_NEAR(two - none, 392 * (std::tan(0.24) - std::tan(0.2)), 0.5) << "about 16 px lower than with none";
  expectNothingRunsAway();
}

TEST_F(CavendishBalanceTest, ABallAtFiftyPixelsOrNearAHeldMarkStaysLoose) {
  auto b = balance();
  tapBallAt(*b, 0, mark(*b, 0) + Vec2{-50, 0});
  EXPECT_EQ(b->count(), 0);
  const double y0 = b->ball(0)->body()->position().y;
  step(30);
  EXPECT_GT(b->ball(0)->body()->position().y, y0 + 20) << "it falls";

  tapBallAt(*b, 0, mark(*b, 0));
  ASSERT_EQ(b->count(), 1);
  step(5);
  // The other ball let go beside the held mark (and off its own) stays loose.
  tapBallAt(*b, 1, mark(*b, 0) + Vec2{0, -45});
  EXPECT_EQ(b->count(), 1);
  EXPECT_FALSE(b->markHeld(1));
}

TEST_F(CavendishBalanceTest, ATouchNearAHeldMarkReleasesItsJointWhicheverBallItHolds) {
  auto b = balance();
  tapBallAt(*b, 0, mark(*b, 0));
  step(30);
  ASSERT_EQ(b->count(), 1);
  // The held ball itself: released on the touch's beginning, snapped again on its end.
  const Vec2 p = b->ball(0)->body()->position();
  touch(1, TouchPhase::Began, p.x, p.y);
  EXPECT_EQ(b->count(), 0);
  EXPECT_FALSE(b->markHeld(0));
  EXPECT_EQ(b->beamFrame(), 0);
  touch(1, TouchPhase::Ended, p.x, p.y);
  EXPECT_EQ(b->count(), 1);
  // The other ball, held 40 px off that mark, begins a touch: mark 1 lets go.
  const Vec2 q = mark(*b, 0) + Vec2{0, -40};
  auto& other = b->ball(1);
  other->body()->setPosition(q);
  other->setX(q.x);
  other->setY(q.y);
  touch(1, TouchPhase::Began, q.x, q.y);
  EXPECT_EQ(b->count(), 0);
  EXPECT_FALSE(b->markHeld(0));
  touch(1, TouchPhase::Ended, q.x, q.y);
}

TEST_F(CavendishBalanceTest, TheBeamDragsTheBalanceAndLeavesThePenAndRuler) {
  auto b = balance();
  tapBallAt(*b, 0, mark(*b, 0));
  const Vec2 ruler = b->ruler()->body()->position();
  ASSERT_TRUE(b->spot());
  const Vec2 from = b->body()->position() + Vec2{-120, 50};
  touch(1, TouchPhase::Began, from.x, from.y);
  for (int i = 1; i <= 10; ++i) touch(1, TouchPhase::Moved, from.x, from.y - 30 * i);
  touch(1, TouchPhase::Ended, from.x, from.y - 300);
  EXPECT_NEAR(b->body()->position().y, 400, 1);
  step(60);
  EXPECT_NEAR(b->mirror()->body()->position().y, 450, 2) << "the mirror follows by its weld";
  EXPECT_NEAR(b->ruler()->body()->position().y, ruler.y, 1e-9);
  EXPECT_FALSE(b->spot()) << "the beam no longer meets the mirror";
  EXPECT_LT((b->ball(0)->body()->position() - mark(*b, 0)).length(), 1) << "the snapped ball came along";
  expectNothingRunsAway();
}

TEST_F(CavendishBalanceTest, ARebuiltBalanceIsAsNewAndADeleteLeavesNothing) {
  const std::size_t bodies = world().bodies().size(), joints = world().constraints().size();
  auto b = balance();
  tapBallAt(*b, 0, mark(*b, 0));
  const auto before = records();
  ASSERT_EQ(before.size(), 1u) << "the parts are saved with the balance only";
  auto again = rebuild(before, makeBalance);
  b.reset();
  ASSERT_EQ(again.size(), 1u);
  auto rebuilt = std::dynamic_pointer_cast<CavendishBalance>(again[0]);
  ASSERT_TRUE(rebuilt);
  step(30);
  EXPECT_EQ(rebuilt->count(), 0);
  EXPECT_EQ(records(), before);
  EXPECT_NEAR(rebuilt->ball(0)->body()->position().x, 700, 1) << "loose beside it";

  physics::PhysicsBridge::getEquipmentShellConatiner()->removeChild(rebuilt->parent());
  rebuilt.reset();
  again.clear();
  step(5);
  EXPECT_EQ(world().bodies().size(), bodies);
  EXPECT_EQ(world().constraints().size(), joints);
}

}  // namespace
