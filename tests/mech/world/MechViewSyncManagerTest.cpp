/*
 * Checks what happens in the world on each stage frame: view updates, force arrows, draw callbacks
 * and the system's own user constraints. A test puts items into the world, advances the stage with
 * frame(), then reads the overlay's arrows or the counters kept by items and springs. Arrows are
 * matched to an item by its body pointer, and analysis is switched on for the whole engine or for
 * one item through its forceAnalysis flag. Two plain tests call the force merging and the arrow
 * labelling directly, without the frame loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "interfaces/IThruster.h"
#include "interfaces/IUserConstraint.h"
#include "mech/manager/ForceAnalysisDraw.h"
#include "mech/manager/MechViewSyncManager.h"
#include "mech/world/WorldFixture.h"
#include "physics/logging/Printer.h"
#include "physics/logging/StringWriter.h"
#include "platform/display/Graphics.h"
#include "platform/phys/UserConstraint.h"

using namespace mechtest;
using mech::ForceAnalysisDraw;
using mech::MechViewSyncManager;
using platform::phys::Vec2;

namespace {

class FrameLoopTest : public WorldFixture {
 protected:
  ForceAnalysisDraw& overlay() { return engine().viewSync->forceAnalysisDraw(); }
  // Copies the arrows in the overlay's order, so a test can check which kind was drawn first. The
  // copy stays usable when a later frame draws new arrows.
  std::vector<ForceAnalysisDraw::Arrow> arrowsOf(const std::shared_ptr<Item>& item) {
    std::vector<ForceAnalysisDraw::Arrow> out;
    for (const auto& a : overlay().arrows())
      if (a.body == item->body().get()) out.push_back(a);
    return out;
  }
  static int count(const std::vector<ForceAnalysisDraw::Arrow>& arrows, int kind) {
    int n = 0;
    for (const auto& a : arrows) n += a.kind == kind;
    return n;
  }
};

// A spring of the system's own: run by the frame loop, not by the world's step.
class Spring : public platform::phys::UserConstraint, public interfaces::IUserConstraint {
 public:
  // With validateEachStep off, runs goes up once a frame and stands still while the engine is
  // paused; the tests below count on both.
  static std::shared_ptr<Spring> create(std::shared_ptr<platform::phys::Body> a, bool throws) {
    auto s = std::shared_ptr<Spring>(new Spring(std::move(a)));
    s->throws = throws;
    s->validateEachStep = false;
    return s;
  }
  // Counts before throwing, so a failing spring still shows how often it was called.
  void validate() override {
    ++runs;
    if (throws) throw std::runtime_error("spring damping outside 0..2");
  }
  bool throws = false;
  int runs = 0;

 private:
  explicit Spring(std::shared_ptr<platform::phys::Body> a) : UserConstraint({std::move(a)}) {}
};

// An item whose thrust is constant. Item keeps its body_ private, so this class holds a body of
// its own and overrides body(); the body_ inside the Item part stays null.
class Pusher : public Item, public interfaces::IThruster {
 public:
  static std::shared_ptr<Pusher> create(double x, double y) {
    auto p = std::shared_ptr<Pusher>(new Pusher());
    p->body_ = platform::phys::Body::create(platform::phys::BodyType::Dynamic, {x, y});
    p->body_->addShape(platform::phys::Shape::box(100, 100));
    mech::BodyUtil::setView(*p->body_, std::static_pointer_cast<Item>(p));
    return p;
  }
  std::shared_ptr<platform::phys::Body> body() const override { return body_; }
  // Only reports the force; nothing in this class applies it to the body.
  std::vector<Vec2> getThrusterForces() const override { return {{1000, 0}}; }

 private:
  std::shared_ptr<platform::phys::Body> body_;
};

}  // namespace

TEST(ForceMerge, MergesTheFirstParallelPairOfOneKindUntilNoneMerges) {
  using E = MechViewSyncManager::ForceEntry;
  // The limit in radians, about 2.3 degrees. Two cases lie 1e-4 to either side of it, so a small
  // change of the limit in mergeForces fails one of them.
  const double a = 0.04;
  auto turned = [](double len, double angle) { return Vec2(len * std::cos(angle), len * std::sin(angle)); };
  struct Case {
    const char* name;
    std::vector<E> in;
    std::vector<E> out;
  };
  // In the last case the kind 0 entries merge first and leave (5,0), (6,0), (0,-3); the new search
  // from the front then joins the kind 2 pair, which gives (0,-3), (11,0).
  const Case cases[] = {
      {"parallel normals become one", {{{0, -10}, 0}, {{0, -20}, 0}}, {{{0, -30}, 0}}},
      {"just under the angle merges",
       {{{10, 0}, 0}, {turned(10, a - 1e-4), 0}},
       {{Vec2(10, 0) + turned(10, a - 1e-4), 0}}},
      {"just over the angle stays",
       {{{10, 0}, 0}, {turned(10, a + 1e-4), 0}},
       {{{10, 0}, 0}, {turned(10, a + 1e-4), 0}}},
      {"kinds never mix", {{{0, -10}, 0}, {{0, -10}, 2}}, {{{0, -10}, 0}, {{0, -10}, 2}}},
      {"zero vectors never merge",
       {{{0, 0}, 0}, {{0, 0}, 0}, {{0, -5}, 0}},
       {{{0, 0}, 0}, {{0, 0}, 0}, {{0, -5}, 0}}},
      {"opposite vectors stay", {{{0, -10}, 0}, {{0, 10}, 0}}, {{{0, -10}, 0}, {{0, 10}, 0}}},
      // The sum goes to the end and the search starts again from the front.
      {"sum appended, search restarts",
       {{{0, -1}, 0}, {{5, 0}, 2}, {{0, -2}, 0}, {{6, 0}, 2}},
       {{{0, -3}, 0}, {{11, 0}, 2}}},
  };
  for (const Case& c : cases) {
    // mergeForces works in place, so the const case is copied first.
    auto got = c.in;
    MechViewSyncManager::mergeForces(got);
    // Must stop the test on a mismatch, because the loop below indexes c.out by the size of got.
    ASSERT_EQ(got.size(), c.out.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].kind, c.out[i].kind) << c.name;
      EXPECT_NEAR(got[i].vector.x, c.out[i].vector.x, 1e-9) << c.name;
      EXPECT_NEAR(got[i].vector.y, c.out[i].vector.y, 1e-9) << c.name;
    }
  }
}

TEST_F(FrameLoopTest, AFallingBodyShowsOnlyItsWeightEvenAfterARestingOne) {
  engine().setEnabledForceAnalysis(true);
  auto resting = add(Item::box(600, physics::AppStr::H() - 150, 100, 100));
  // Two seconds for the box to come to rest, so that it has a support force before the second box
  // appears in mid-air.
  frame(120);
  auto falling = add(Item::box(1400, 300, 100, 100));
  frame(2);
  auto fall = arrowsOf(falling);
  // Nothing touches the falling box, so a second arrow here would be a force carried over from the
  // resting one.
  ASSERT_EQ(fall.size(), 1u);
  EXPECT_EQ(fall[0].kind, ForceAnalysisDraw::kWeight);
  // 10000 px² of density 1: 10 g, 0.098 N.
  EXPECT_NEAR(fall[0].newtons, 0.098, 1e-9);
  // y grows downwards, so a weight arrow ends at the larger y.
  EXPECT_GT(fall[0].end.y, fall[0].start.y);

  // The resting box: its weight and one merged support force "F…"; the two
  // balance, so there is no friction arrow beyond rounding.
  auto rest = arrowsOf(resting);
  EXPECT_EQ(count(rest, ForceAnalysisDraw::kWeight), 1);
  ASSERT_EQ(count(rest, ForceAnalysisDraw::kContact), 1);
  for (const auto& a : rest)
    if (a.kind == ForceAnalysisDraw::kContact) {
      // The support force has to match the weight only to 0.002 N, about two percent.
      EXPECT_NEAR(a.newtons, 0.098, 0.002);
      EXPECT_LT(a.force.y, 0);
      // rfind limited to position 0 matches only at the start, so this tests the prefix.
      EXPECT_EQ(a.label.rfind("F", 0), 0u);
    }
  double sum = 0;
  for (const auto& a : rest) sum += a.force.y;
  if (count(rest, ForceAnalysisDraw::kFriction) > 0) {
    EXPECT_GT(std::abs(sum), 0.001);
  }
}

TEST_F(FrameLoopTest, PausedTheWorldStandsButUpdatesViewsAndArrowsGoOn) {
  engine().setEnabledForceAnalysis(true);
  auto item = add(Item::box(1024, physics::AppStr::H() - 150, 100, 100));
  auto spring = Spring::create(item->body(), false);
  world().addConstraint(spring);
  frame(60);
  EXPECT_EQ(item->updates, 60);
  EXPECT_EQ(spring->runs, 60);

  engine().setPlay(false);
  // Read after the pause, so that the exact comparison below covers paused frames only.
  const double timer = engine().getTimer();
  frame(10);
  // Ten paused frames take the view updates from 60 to 70, while the spring stays at its 60 runs.
  EXPECT_EQ(item->updates, 70);
  EXPECT_EQ(spring->runs, 60);
  EXPECT_EQ(engine().getTimer(), timer);
  EXPECT_FALSE(arrowsOf(item).empty());
  // A body moved by a tool while paused carries its view.
  item->body()->setPosition({700, 400});
  item->body()->setRotation(0.5);
  frame();
  EXPECT_EQ(item->x(), 700);
  EXPECT_EQ(item->y(), 400);
  EXPECT_NEAR(item->rotation(), 0.5, 1e-12);
  // Exactly one weight arrow after all these frames: each frame has to replace the old arrows, not
  // add to them.
  EXPECT_EQ(count(arrowsOf(item), ForceAnalysisDraw::kWeight), 1);
}

// With the engine's switch off, only the item with its own flag set gets an arrow. The switch then
// brings in the pusher, whose flag stays false.
TEST_F(FrameLoopTest, OnlyAnalysedBodiesShowArrowsAndThrustComesFirst) {
  auto own = add(Item::box(500, 300, 100, 100));
  own->forceAnalysis = true;
  auto other = add(Item::box(900, 300, 100, 100));
  auto pusher = Pusher::create(1400, 300);
  world().addBody(pusher->body());
  frame();
  EXPECT_EQ(arrowsOf(own).size(), 1u);
  EXPECT_TRUE(arrowsOf(other).empty());
  for (const auto& a : overlay().arrows()) EXPECT_NE(a.body, pusher->body().get());

  engine().setEnabledForceAnalysis(true);
  frame();
  auto p = arrowsOf(pusher);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].kind, ForceAnalysisDraw::kThrust);
  EXPECT_EQ(p[0].force, Vec2(1000, 0));
  EXPECT_EQ(p[1].kind, ForceAnalysisDraw::kWeight);
}

TEST_F(FrameLoopTest, AFailingUserConstraintIsLoggedAndTheOthersStillRun) {
  auto log = std::make_shared<physics::StringWriter>();
  physics::Printer::setLogger(log);
  auto item = add(Item::box(1024, 300, 100, 100));
  auto bad = Spring::create(item->body(), true);
  auto good = Spring::create(item->body(), false);
  // The failing spring goes in first, so giving up at its exception would show as missing runs on
  // the good one.
  world().addConstraint(bad);
  world().addConstraint(good);
  frame(3);
  EXPECT_EQ(bad->runs, 3);
  EXPECT_EQ(good->runs, 3);
  EXPECT_EQ(item->updates, 3);
  EXPECT_NE(log->output.find("spring damping outside 0..2"), std::string::npos);
  // The logger is set statically, not on the fixture, so the test takes its own one out again.
  physics::Printer::setLogger(nullptr);
}

TEST_F(FrameLoopTest, DrawCallbacksRunOnceAFrameInOrderUntilRemoved) {
  using platform::display::Graphics;
  std::vector<int> calls;
  double lineHeight = 0;
  auto first = std::make_shared<std::function<void(Graphics&)>>([&](Graphics& g) {
    calls.push_back(1);
    // The loop hands the surface over with white lines 8 units wide.
    g.moveTo(0, 0);
    g.lineTo(100, 0);
    // A flat line has bounds as high as its stroke is wide, so the height gives away the line
    // width.
    lineHeight = g.bounds().height;
    g.clear();
  });
  auto second = std::make_shared<std::function<void(Graphics&)>>([&](Graphics&) { calls.push_back(2); });
  engine().viewSync->addDrawFunc(first);
  engine().viewSync->addDrawFunc(second);
  // The same pointer a second time: the callback neither runs twice nor moves behind the second
  // one.
  engine().viewSync->addDrawFunc(first);
  frame();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_NEAR(lineHeight, 8, 1e-9);
  // Removal goes by the pointer that was added, so whoever adds a callback has to keep it.
  engine().viewSync->removeDrawFunc(first);
  frame();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST(ForceLabels, NamesValuesGradesAndZero) {
  // Contacts show their index after the letter, while the other kinds pass 0 here and show none.
  // Values are rounded to two decimals without trailing zeros.
  EXPECT_EQ(ForceAnalysisDraw::labelText(ForceAnalysisDraw::kContact, 1, 1.5), "F1：1.5N");
  EXPECT_EQ(ForceAnalysisDraw::labelText(ForceAnalysisDraw::kWeight, 0, 1), "g：1N");
  EXPECT_EQ(ForceAnalysisDraw::labelText(ForceAnalysisDraw::kFriction, 0, 0.05), "f：0.05N");
  EXPECT_EQ(ForceAnalysisDraw::labelText(ForceAnalysisDraw::kThrust, 0, 20000), "T：20000N");
  // Plain at every size: a light rope link's pull, a heavy load.
  EXPECT_EQ(ForceAnalysisDraw::labelText(ForceAnalysisDraw::kContact, 2, 0.0342), "F2：0.03N");
  EXPECT_EQ(ForceAnalysisDraw::labelText(ForceAnalysisDraw::kWeight, 0, 0.0004), "g：0N");
  EXPECT_EQ(ForceAnalysisDraw::labelText(ForceAnalysisDraw::kWeight, 0, 123456.789), "g：123456.79N");
  EXPECT_EQ(ForceAnalysisDraw::gradeFor(1), 1);
  // 10 N is 34013.6 engine units; at 0.05 a unit the arrow would be 1700.7 long, and 400 / 1700.7
  // is about 0.235, which falls in grade 3.
  EXPECT_EQ(ForceAnalysisDraw::gradeFor(400 / (10 * 1000 / 0.294 * 0.05)), 3);  // 10 N

  // This is a plain TEST, so no fixture resets the context for it.
  platform::core::Context::current().reset();
  auto draw = ForceAnalysisDraw::create();
  auto body = platform::phys::Body::create();
  // A zero force draws no arrow and uses up no number, so the next contact is still F1.
  draw->drawSimpleForce(*body, {0, 0}, ForceAnalysisDraw::kContact);
  draw->drawSimpleForce(*body, {0, -1000 / 0.294}, ForceAnalysisDraw::kContact);  // 1 N up
  ASSERT_EQ(draw->arrows().size(), 1u);
  EXPECT_EQ(draw->arrows()[0].label, "F1：1N");
  // 1 N is 3401.36 units, times 0.05 gives 170.07. Up means a smaller y, hence start minus end.
  EXPECT_NEAR(draw->arrows()[0].start.y - draw->arrows()[0].end.y, 170.07, 0.01);
  // A vertical arrow is moved 0.1 sideways so it keeps a direction on both axes.
  EXPECT_NEAR(draw->arrows()[0].end.x, 0.1, 1e-12);
  draw->clear();
  // Without the restart of the numbering in clear(), this contact would be labelled F2.
  draw->drawSimpleForce(*body, {0, -1000 / 0.294}, ForceAnalysisDraw::kContact);
  EXPECT_EQ(draw->arrows()[0].label, "F1：1N");
}
