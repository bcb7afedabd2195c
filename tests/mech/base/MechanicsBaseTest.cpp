// The mechanics apparatus base: the shape rules, the template init, the
// record round trip (pose, velocity, layers, flags, thrusters, picture),
// checked records and the release of the body.

#include <algorithm>
#include <cmath>

#include "../world/WorldFixture.h"
#include "interfaces/IDeleteJoin.h"
#include "mech/base/MechObjVO.h"
#include "mech/base/MechanicsBase.h"
#include "mech/util/ByteArrayUtil.h"
#include "mech/util/OutlineSimplifier.h"
#include "utils/UIDUtil.h"
#include "platform/core/Base64.h"
#include "platform/mvc/Facade.h"
#include "platform/mvc/Notification.h"
#include "platform/phys/PivotJoint.h"

namespace {

using mech::MechanicsBase;
using platform::core::Value;
using platform::phys::Vec2;

// Opens the protected steps a test needs to see.
class Probe : public MechanicsBase {
 public:
  static std::shared_ptr<Probe> make() { return std::shared_ptr<Probe>(new Probe()); }
  const std::shared_ptr<platform::phys::Shape>& shape() const { return _shape; }
  void setRadius(int r) { _radius = r; }
  void setSize(double w, double h) { _width = w, _height = h; }
};

// A thruster whose force is a plain number along x, so a test can set forceValue and look for the
// push in velocity().x. It does nothing in update(), and destory() leaves a mark that shows
// whether removal reached it.
struct FakeThruster : mech::IThrusterObj {
  Vec2 anchor;
  double forceValue = 0;
  bool destroyed = false;
  void update() override {}
  Vec2 getForce() override { return {forceValue, 0}; }
  Vec2 thrusterPosition() const override { return {}; }
  // Writes the record entry that a saved thruster becomes. The maker set in
  // RecordRoundTripRebuildsTheItem reads anchor and forceValue back from it, so those two names
  // have to match on both sides.
  Value vo() const override {
    Value v = Value::object();
    v["anchor"] = mech::vec2ToValue(anchor);
    v["follow"] = true;
    v["forceValue"] = forceValue;
    v["offsetRota"] = 0.0;
    return v;
  }
  void destory() override { destroyed = true; }
};

// Lets a test answer a notification with a closure, since the facade works with command objects.
class LambdaCommand : public platform::mvc::Command {
 public:
  explicit LambdaCommand(std::function<void(const platform::mvc::Notification&)> f) : f_(std::move(f)) {}
  void execute(const platform::mvc::Notification& n) override { f_(n); }

 private:
  std::function<void(const platform::mvc::Notification&)> f_;
};

class MechanicsBaseTest : public mechtest::WorldFixture {
 protected:
  bool inWorld(const std::shared_ptr<platform::phys::Body>& b) {
    auto& all = world().bodies();
    return std::find(all.begin(), all.end(), b) != all.end();
  }
  // The factory copies f into each command it makes. A count kept by value would be lost with the
  // command, so the tests capture their counters and lists by reference.
  void onNotification(const std::string& name, std::function<void(const platform::mvc::Notification&)> f) {
    platform::mvc::Facade::current().registerCommand(name,
                                                     [f] { return std::make_shared<LambdaCommand>(f); });
  }
};

// A convex outline of 20 by 20 around the origin, which fits in one polygon shape.
std::vector<Vec2> square() { return {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}; }
// Concave at (10, 10), so it has to be cut into convex pieces. Its area is 40 × 10 for the bar
// plus 10 × 30 for the upright, 700 in total.
std::vector<Vec2> lShape() { return {{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}}; }

// Each case sets its inputs before init() and reads three results: how many shapes the body has,
// whether _shape holds a single one, and whether the body enters the world. The table also fixes
// which input wins: geomPoly goes before points, and a lone point gives way to the radius.
TEST_F(MechanicsBaseTest, CreateShapeRules) {
  struct Case {
    const char* name;
    std::function<void(Probe&)> set;
    std::size_t shapes;  // on the body after init
    bool single;         // _shape kept
    bool entersWorld;
  };
  const std::vector<Case> cases = {
      {"geomPoly, concave, one shape of pieces",
       [](Probe& p) {
         platform::phys::geom::GeomPoly g;
         for (auto& v : lShape()) g.push({v.x, v.y});
         p.geomPoly = g;
         // Both outlines are set on purpose: the square would be kept as a single _shape, so an
         // empty _shape after init() shows that geomPoly was used.
         p.points = square();  // geomPoly wins
       },
       1, false, true},
      {"valid points", [](Probe& p) { p.points = square(); }, 1, true, true},
      {"degenerate points",
       [](Probe& p) {
         // Three points on a line enclose no area. The body is still made but gets no shape and
         // stays out of the world; init() does not fall back to a box as it does for a missing
         // size.
         p.points = std::vector<Vec2>{{0, 0}, {10, 0}, {20, 0}};
       },
       0, false, false},
      {"concave points: convex pieces", [](Probe& p) { p.points = lShape(); }, 2, false, true},
      {"self-intersecting points: both loops",
       [](Probe& p) {
         // The first and third edges cross at (10, 10), which leaves two triangles of area 100,
         // one on the left and one on the right. Both must become shapes.
         p.points = std::vector<Vec2>{{0, 0}, {20, 20}, {20, 0}, {0, 20}};
       },
       2, false, true},
      {"one point is no polygon: circle",
       [](Probe& p) {
         p.points = std::vector<Vec2>{{1, 1}};
         p.setRadius(12);
       },
       1, true, true},
      {"box", [](Probe& p) { p.setSize(40, 20); }, 1, true, true},
      // Sized by a picture that is missing: a stand-in box, never no shape.
      {"no width: stand-in box", [](Probe& p) { p.setSize(0, 20); }, 1, true, true},
      {"no size: stand-in box", [](Probe& p) { p.setSize(0, 0); }, 1, true, true},
      {"size not a number: stand-in box", [](Probe& p) { p.setSize(std::nan(""), 20); }, 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = Probe::make();
    c.set(*p);
    p->init();
    // A body is expected for the degenerate outline too, so having a body() is no proof that
    // init() found a shape.
    ASSERT_TRUE(p->body());
    EXPECT_EQ(p->body()->shapes().size(), c.shapes);
    EXPECT_EQ(bool(p->shape()), c.single);
    EXPECT_EQ(inWorld(p->body()), c.entersWorld);
  }
  auto circle = Probe::make();
  circle->setRadius(12);
  circle->init();
  EXPECT_TRUE(circle->body()->shapes()[0]->isCircle());
  EXPECT_DOUBLE_EQ(circle->body()->shapes()[0]->radius(), 12);
  auto box = Probe::make();
  box->setSize(40, 20);
  box->init();
  EXPECT_NEAR(box->body()->shapes()[0]->area(), 800, 1e-9);
  auto l = Probe::make();
  l->points = lShape();
  l->init();
  // The sum is compared with the outline's 700, so a gap between the pieces would make it too
  // small and an overlap too large.
  double area = 0;
  for (auto& s : l->body()->shapes()) area += s->area();
  EXPECT_NEAR(area, 700, 1e-6);  // the pieces tile the outline
}

// Here p has no usable outline and q takes the defaults. For p, init() marks the item created but
// ends before the world, originalVo and createComplete; for q it runs to the end, and must do so
// once.
TEST_F(MechanicsBaseTest, InitBuildsOnceAndStopsWithoutShape) {
  auto p = Probe::make();
  int completes = 0;
  p->createComplete = [&](const Value*) { ++completes; };
  p->points = std::vector<Vec2>{{0, 0}, {5, 5}};  // degenerate
  p->init();
  EXPECT_TRUE(p->created());
  EXPECT_FALSE(inWorld(p->body()));
  EXPECT_FALSE(p->originalVo());
  EXPECT_EQ(completes, 0);
  p->setSelectedArr({2});  // nothing to apply to
  EXPECT_EQ(p->getSelectedArr(), std::vector<int>{2});

  auto q = Probe::make();
  q->setX(300);
  q->setY(200);
  q->setRotation(0.5);
  q->createCompleteObj = Value("done");
  std::string got;
  // The callback gets a pointer that may be null; writing "none" for that case keeps it apart from
  // a createCompleteObj that arrived.
  q->createComplete = [&](const Value* v) { got = v ? v->toString() : "none"; };
  q->init();
  auto body = q->body();
  EXPECT_TRUE(inWorld(body));
  EXPECT_EQ(got, "done");
  EXPECT_NEAR(body->position().x, 300, 1e-9);
  EXPECT_NEAR(body->rotation(), 0.5, 1e-9);
  EXPECT_TRUE(body->cbTypes().has(MechanicsBase::PHYSICS_OBJECT()));
  EXPECT_EQ(mech::BodyUtil::getView(*body).get(), q.get());
  ASSERT_TRUE(q->originalVo());
  // Works out at 2.43. No size or material was set on q, so this pins both defaults as well.
  EXPECT_NEAR(q->originalVo()->mass, 900 * 2.7 * 0.001, 1e-9);  // 30 × 30 of aluminium
  // Taken after the first init(), so an equal count below means the second call added no body.
  const auto count = world().bodies().size();
  q->init();  // a second call builds nothing
  EXPECT_EQ(q->body(), body);
  EXPECT_EQ(world().bodies().size(), count);
  EXPECT_TRUE(q->cannotSystemDrag());
  EXPECT_TRUE(q->cantToTop());
}

// Saves an item whose live state differs from what it was built with, restores the record into a
// fresh item and compares the two. The fresh item is then saved again to see that nothing drifts
// on a second pass.
TEST_F(MechanicsBaseTest, RecordRoundTripRebuildsTheItem) {
  std::vector<std::shared_ptr<FakeThruster>> made;
  // The maker belongs to the class, not to an item, and must be set before setData() meets the
  // thruster list. It stores what it makes in made, so the test can tell a rebuilt thruster from
  // one added by hand.
  MechanicsBase::setThrusterMaker([&](const std::shared_ptr<platform::phys::Body>&, const Value& vo) {
    auto t = std::make_shared<FakeThruster>();
    t->anchor = *mech::vec2FromValue(vo["anchor"]);
    t->forceValue = vo["forceValue"].toNumber();
    made.push_back(t);
    return t;
  });
  auto a = Probe::make();
  a->points = square();
  a->setX(500);
  a->setY(400);
  a->init();
  // The pose is changed on the body after init(). The restored item must stand at (520, 410), not
  // at the (500, 400) it was built at, so the record has to carry the live pose.
  a->body()->setPosition({520, 410});
  a->body()->setRotation(0.25);
  a->body()->setVelocity({30, -40});
  a->body()->setAngularVel(1.5);
  a->setSelectedArr({2, 3});
  a->setCanSelect(true);
  a->setAllowForceAnalysis(true);
  // Added directly, without the maker, so made stays empty until the restore and its size of 1
  // further down counts the rebuilt thruster alone.
  auto t = std::make_shared<FakeThruster>();
  t->anchor = {3, 4};
  t->forceValue = 680;
  a->addThruster(t);

  Value record = a->getData();
  EXPECT_EQ(record["classType"].toString(), MechanicsBase::kClassName);
  // The comparison covers the order of the keys as well as their names, so a field that is added,
  // dropped or moved in the record has to change here too. The list is for an item with a
  // thruster; without one that key is left out, as RecordDefaultsAndEmptyLists shows.
  const std::vector<std::string> order = {"classType",   "_material",    "_defineMaterialSkin",
                                          "_radius",     "_width",       "_height",
                                          "_points",     "mech",         "selectSkinW",
                                          "selectSkinH", "selectSkinBy", "_x",
                                          "_y",          "_rota",        "id",
                                          "thruster",    "velocity",     "angularVel",
                                          "selectedArr", "canSelect",    "allowForceAnalysis"};
  EXPECT_EQ(record.keys(), order);

  a->removeFromParent();
  auto b = Probe::make();
  b->setData(record);
  auto body = b->body();
  ASSERT_TRUE(body);
  EXPECT_TRUE(inWorld(body));
  EXPECT_NEAR(body->position().x, 520, 1e-9);
  EXPECT_NEAR(body->position().y, 410, 1e-9);
  EXPECT_NEAR(body->rotation(), 0.25, 1e-9);
  EXPECT_NEAR(body->velocity().x, 30, 1e-9);
  EXPECT_NEAR(body->velocity().y, -40, 1e-9);
  EXPECT_NEAR(body->angularVel(), 1.5, 1e-9);
  EXPECT_EQ(b->getSelectedArr(), (std::vector<int>{2, 3}));
  EXPECT_TRUE(b->canSelect());
  EXPECT_TRUE(b->allowForceAnalysis());
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(made[0]->anchor.y, 4, 1e-9);
  ASSERT_TRUE(b->getThruster());
  EXPECT_EQ(b->getThruster()->size(), 1u);
  EXPECT_EQ(b->ID, a->ID);
  // The cast compares both sides as the IIdentified part, whose address need not be that of the
  // whole item. The identifier must now lead to b, although a carried it first.
  EXPECT_EQ(utils::UIDUtil::getObjFromUID(a->ID).get(), static_cast<utils::IIdentified*>(b.get()));
  // The next record is the same item again.
  Value again = b->getData();
  EXPECT_EQ(again["mech"], record["mech"]);
  EXPECT_EQ(again["selectedArr"], record["selectedArr"]);
  EXPECT_EQ(again["_points"], record["_points"]);
}

// Takes fields out of a good record: a missing angularVel must read as 0 and a missing canSelect
// as false, while an empty thruster list is accepted and leaves no list behind.
TEST_F(MechanicsBaseTest, RecordDefaultsAndEmptyLists) {
  auto a = Probe::make();
  a->init();
  a->setSelectedArr({});
  Value r = a->getData();
  EXPECT_EQ(r["selectedArr"].size(), 0u);  // stored as given
  EXPECT_FALSE(r.has("thruster"));
  r["thruster"] = Value::array();
  r.erase("angularVel");
  r.erase("canSelect");
  r["_x"] = 0;
  auto b = Probe::make();
  // Starting at 77 makes the zero in the record visible: x must end at 0, which it would not if a
  // zero were skipped as if the field were empty.
  b->setX(77);
  b->setData(r);
  EXPECT_EQ(b->x(), 0);
  EXPECT_EQ(b->body()->angularVel(), 0);
  EXPECT_FALSE(b->canSelect());
  EXPECT_FALSE(b->getData().has("thruster"));  // an empty list restores none
  EXPECT_TRUE(b->getSelectedArr().empty());
  // Layer [1] applied for the empty list.
  auto f = b->body()->shapes()[0]->filter();
  // The list and the filter part ways here: getSelectedArr() gives back the empty list as stored,
  // while the shape carries the collision group of layer 1.
  auto one = *mech::BodyUtil::layerFilter({1});
  EXPECT_EQ(f.collisionGroup, one.group);
}

// Follows a picture from raw bytes through init(), the record and a restore. init() asks for the
// outline by notification, and the command has to put the shapes on the body during that call for
// the body to enter the world.
TEST_F(MechanicsBaseTest, PictureBodyIsCompressedSavedAndTracedAgain) {
  std::vector<std::shared_ptr<MechanicsBase::SkinBodyRequest>> requests;
  onNotification(MechanicsBase::CREATE_POLY_FROM_SKIN_BODY, [&](const platform::mvc::Notification& n) {
    auto req = n.getBody().object<MechanicsBase::SkinBodyRequest>();
    requests.push_back(req);
    // The picture command's part: polygons traced from the picture.
    req->view->body()->addShape(platform::phys::Shape::box(4, 4));
  });
  std::vector<std::uint8_t> argb;
  // Sixteen pixels of four bytes, alpha first, for a 4 × 4 picture. Red carries the pixel's index,
  // which makes a swapped or shifted pixel visible.
  for (int i = 0; i < 16; ++i) argb.insert(argb.end(), {0xFF, std::uint8_t(i), 0x20, 0x30});
  auto a = Probe::make();
  a->selectSkinW = 4;
  a->selectSkinH = 4;
  a->selectSkinBy = platform::core::ByteArray(argb);
  a->init();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->bmd.width, 4);
  // The request holds its bytes as red, green, blue, alpha, so they have been reordered on the
  // way. Pixel 5 starts at byte 20: its red is there and its alpha at byte 23.
  EXPECT_EQ(requests[0]->bmd.rgba[4 * 5 + 0], 5);     // red of pixel 5
  EXPECT_EQ(requests[0]->bmd.rgba[4 * 5 + 3], 0xFF);  // alpha
  EXPECT_TRUE(inWorld(a->body()));

  Value r = a->getData();
  ASSERT_TRUE(r["selectSkinBy"].isString());
  auto decoded = platform::core::base64::decode(r["selectSkinBy"].asString());
  ASSERT_TRUE(decoded);
  // The record holds text: the bytes are compressed with zlib and then written as base64, so a
  // reader has to undo the two steps in the opposite order.
  EXPECT_TRUE(mech::ByteArrayUtil::isCompressByZlib(platform::core::ByteArray(*decoded)));

  auto b = Probe::make();
  b->setData(r);
  ASSERT_EQ(requests.size(), 2u);
  // The restored item is traced again from the saved picture, and equal pixels show that
  // compression and encoding lose nothing. The one shape expected next is the box added by the
  // command, so the restore brings no shape of its own.
  EXPECT_EQ(requests[1]->bmd.rgba, requests[0]->bmd.rgba);
  EXPECT_EQ(b->body()->shapes().size(), 1u);
}

// Each case spoils a good record in one way, then expects checkRecord() to object and setData() to
// leave the item without a body.
TEST_F(MechanicsBaseTest, DamagedRecordsRestoreNothing) {
  auto good = Probe::make();
  good->points = square();
  good->init();
  const Value base = good->getData();
  struct Case {
    const char* name;
    std::function<void(Value&)> spoil;
  };
  const std::vector<Case> cases = {
      {"not an object", [](Value& r) { r = Value::array(); }},
      {"huge width", [](Value& r) { r["_width"] = 1e300; }},
      {"NaN position", [](Value& r) { r["_x"] = NAN; }},
      {"point without y", [](Value& r) { r["_points"][std::size_t(0)].erase("y"); }},
      {"pose of text", [](Value& r) { r["mech"]["x"] = "left"; }},
      {"picture larger than its size allows",
       [](Value& r) {
         r["selectSkinW"] = 2;
         r["selectSkinH"] = 2;
         // A 2 × 2 picture takes 16 bytes, while 4,000 base64 characters decode to about 3,000.
         r["selectSkinBy"] = std::string(4000, 'A');
       }},
      {"picture of an absurd size",
       [](Value& r) {
         // The opposite case: there is hardly any data, and it is the stated size that must be
         // refused.
         r["selectSkinW"] = 1e9;
         r["selectSkinH"] = 1;
         r["selectSkinBy"] = "AAAA";
       }},
      {"material without density", [](Value& r) { r["_material"]["density"] = 0; }},
      {"thruster entry not a record", [](Value& r) { r["thruster"] = Value::array({Value(3)}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so that damage does not add up. The last line of the test uses
    // base once more and so also shows that it was left as it was.
    Value r = base;
    c.spoil(r);
    // True means the record is bad; a good one gives false.
    EXPECT_TRUE(MechanicsBase::checkRecord(r));
    auto p = Probe::make();
    p->setData(r);
    EXPECT_FALSE(p->body());
  }
  EXPECT_FALSE(MechanicsBase::checkRecord(base));
}

// A saved outline is simplified as the polygon tool simplifies a stroke:
// over 1,000 corners, within half a unit; one that stays over the tool's
// limit is refused, as is one with a corner beyond the world's extent.
TEST_F(MechanicsBaseTest, LongSavedOutlinesAreSimplifiedOrRefused) {
  // A closed ring whose corners alternate between radius 300 and 300 - depth. The depth decides
  // the outcome: spikes of 0.3 lie within the half unit and can be dropped, spikes of 100 cannot.
  // An even n keeps the alternation going across the closing edge.
  const auto star = [](std::size_t n, double depth) {
    Value list = Value::array();
    for (std::size_t i = 0; i < n; ++i) {
      const double a = 2 * M_PI * double(i) / double(n);
      const double r = i % 2 ? 300 - depth : 300;
      Value p = Value::object();
      p["x"] = r * std::cos(a);
      p["y"] = r * std::sin(a);
      list.push(std::move(p));
    }
    return list;
  };
  auto good = Probe::make();
  good->points = square();
  good->init();
  const Value base = good->getData();
  struct Case {
    const char* name;
    Value points;
    bool refused;
    std::size_t most;  // corners kept at most
  } cases[] = {
      {"1,000 corners stay as they are", star(1000, 100), false, 1000},
      {"shallow spikes within half a unit go", star(100000, 0.3), false, 1000},
      {"deep spikes stay, too many to keep", star(20000, 100), true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value r = base;
    r["_points"] = c.points;
    auto p = Probe::make();
    p->setData(r);
    EXPECT_EQ(!p->restored(), c.refused);
    if (c.refused) continue;
    ASSERT_TRUE(p->points && p->hasShapes());
    EXPECT_LE(p->points->size(), c.most);
    // At or below the threshold the number of corners must stay the same, even where neighbouring
    // corners could be merged.
    if (c.points.size() <= mech::OutlineSimplifier::kSimplifyAbove) EXPECT_EQ(p->points->size(), c.points.size());
    // Every corner of the record lies within half a unit of the kept outline.
    const auto kept = *p->points;
    // Sampling keeps the double loop short: 100,000 corners give 1,031 samples. The step is odd,
    // so both outer and inner corners come up.
    for (std::size_t i = 0; i < c.points.size(); i += 97) {
      const Vec2 q{c.points[i]["x"].toNumber(), c.points[i]["y"].toNumber()};
      double nearest = 1e9;
      for (std::size_t k = 0; k < kept.size(); ++k) {
        const Vec2 a = kept[k], b = kept[(k + 1) % kept.size()];
        const Vec2 d = b - a;
        // Projects q onto the edge from a to b and clamps the result to the edge's ends. For a =
        // (0, 0), b = (10, 0) and q = (15, 3), t is 150 / 100, clamped to 1, and the distance is
        // hypot(5, 3), about 5.83. Without the clamp it would be 3, measured to a point beyond the
        // edge.
        const double t = std::clamp(((q.x - a.x) * d.x + (q.y - a.y) * d.y) / (d.x * d.x + d.y * d.y), 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(q.x - a.x - t * d.x, q.y - a.y - t * d.y));
      }
      EXPECT_LE(nearest, mech::OutlineSimplifier::kTolerance + 1e-9) << i;
    }
  }
  Value far = base;
  // One bad corner out of four is enough to refuse the whole record; the rest of it is still good.
  far["_points"][std::size_t(1)]["y"] = 2147483648.0;
  EXPECT_TRUE(MechanicsBase::checkRecord(far));
}

// A 64 × 64 picture needs 64 × 64 × 4 = 16,384 bytes and gets 100. No request goes out, so the
// body ends without a shape and outside the world, whereas an item with no picture set gets its
// default box.
TEST_F(MechanicsBaseTest, PictureBytesShorterThanTheirSizeTraceNothing) {
  int sent = 0;
  onNotification(MechanicsBase::CREATE_POLY_FROM_SKIN_BODY,
                 [&](const platform::mvc::Notification&) { ++sent; });
  auto a = Probe::make();
  a->selectSkinW = 64;
  a->selectSkinH = 64;
  a->selectSkinBy = platform::core::ByteArray(std::vector<std::uint8_t>(100, 1));
  a->init();
  EXPECT_EQ(sent, 0);
  EXPECT_FALSE(inWorld(a->body()));
}

// The same thruster is updated first while paused and then while playing, so the change in
// velocity comes down to the play state.
TEST_F(MechanicsBaseTest, ThrustersPushOnlyWhilePlaying) {
  auto p = Probe::make();
  p->init();
  auto t = std::make_shared<FakeThruster>();
  t->forceValue = 300;
  p->addThruster(t);
  engine().setPlay(false);
  p->update();
  EXPECT_EQ(p->body()->velocity().x, 0);
  engine().setPlay(true);
  p->update();
  // The test runs no world step, so the push has to show on the body's velocity as soon as
  // update() returns.
  EXPECT_GT(p->body()->velocity().x, 0);
  EXPECT_EQ(p->getThrusterForces().size(), 1u);
  p->removeThruster(t);
  EXPECT_TRUE(t->destroyed);
  // Removing the last thruster destroys it but keeps the list, now empty. That differs from an
  // item that had none, whose record has no thruster key.
  ASSERT_TRUE(p->getThruster());
  EXPECT_TRUE(p->getThruster()->empty());
  EXPECT_TRUE(p->getData()["thruster"].isArray());  // the emptied list stays in the record
}

// The item sits in a shell on the equipment layer, and taking it out of that shell must release
// its body, its joint and its identifier without a separate call to destory().
TEST_F(MechanicsBaseTest, RemovalReleasesJointsBodyAndIdentifier) {
  auto shell = platform::display::Sprite::create();
  equipment->addChild(shell);
  auto p = Probe::make();
  shell->addChild(p);
  p->init();
  auto other = Probe::make();
  other->setX(100);
  other->init();
  auto joint = platform::phys::PivotJoint::create(p->body(), other->body(), {0, 0}, {0, 0});
  world().addConstraint(joint);
  // Held here because p->body() is null after the removal, and the test still has to look for the
  // body in the world.
  auto body = p->body();
  utils::UIDUtil::bind(p->ID, p);
  shell->removeChild(p.get());
  EXPECT_FALSE(p->body());
  EXPECT_FALSE(inWorld(body));
  // The joint leaves with the one body that was removed, although the other item is still there.
  EXPECT_EQ(joint->world(), nullptr);
  EXPECT_FALSE(utils::UIDUtil::getObjFromUID(p->ID));
  p->destory();  // nothing left to release
}

}  // namespace

namespace {

// An item that reports itself as a sensor; hook switches on the exception that
// SkinsSkipSensorsButNotHooks looks at.
class Sensor : public Probe {
 public:
  bool hook = false;

 protected:
  bool isSensorItem() const override { return true; }
  bool isHookItem() const override { return hook; }
};

// A joint view whose spring ends must go with it.
class SpringView : public MechanicsBase, public interfaces::IDeleteJoin {
 public:
  static std::shared_ptr<SpringView> make() { return std::shared_ptr<SpringView>(new SpringView()); }
  void delete_join() override { ++joinsDeleted; }
  int joinsDeleted = 0;
};

// The two calls treat hooks differently. createMaterialSkin() leaves the skin off a sensor unless
// it is a hook, while changeMaterialSkin() passes over the hook as well. On a plain item a changed
// skin takes the place of the picture, so selectSkinBy is cleared.
TEST_F(MechanicsBaseTest, SkinsSkipSensorsButNotHooks) {
  auto texture = platform::display::Texture::fromColor(8, 8, 0xFF336699);
  auto plain = Probe::make();
  plain->init();
  plain->createMaterialSkin(std::nullopt, texture);
  EXPECT_EQ(plain->materialSkin->parent(), plain.get());
  EXPECT_FALSE(plain->materialSkin->graphics().meshes().empty());
  auto sensor = std::shared_ptr<Sensor>(new Sensor());
  sensor->init();
  sensor->createMaterialSkin(std::nullopt, texture);
  EXPECT_EQ(sensor->materialSkin->parent(), nullptr);
  auto hook = std::shared_ptr<Sensor>(new Sensor());
  hook->hook = true;
  hook->init();
  hook->createMaterialSkin(std::nullopt, texture);
  EXPECT_EQ(hook->materialSkin->parent(), hook.get());
  // Two bytes are no picture; what counts below is whether the field is still set, not what it
  // holds.
  hook->selectSkinBy = platform::core::ByteArray(std::vector<std::uint8_t>{1, 2});
  hook->changeMaterialSkin(texture);  // a sensor: nothing, the picture stays
  EXPECT_TRUE(hook->selectSkinBy);
  plain->selectSkinBy = platform::core::ByteArray(std::vector<std::uint8_t>{1, 2});
  plain->changeMaterialSkin(texture);
  EXPECT_FALSE(plain->selectSkinBy);
}

TEST_F(MechanicsBaseTest, RemovingABodyTakesItsSpringViewOffWithoutSnapshot) {
  std::vector<std::string> deleted;
  // Keeps the notification's type, which is where the sender says how the undo snapshot is to be
  // handled.
  onNotification(physics::AppStr::DEL_ONE_EQUIPMENT,
                 [&](const platform::mvc::Notification& n) { deleted.push_back(n.getType()); });
  auto p = Probe::make();
  p->init();
  auto other = Probe::make();
  other->init();
  auto joint = platform::phys::PivotJoint::create(p->body(), other->body(), {0, 0}, {0, 0});
  auto spring = SpringView::make();
  // The view hangs on the joint's userData, and this link is how removing p reaches the spring.
  joint->userData().view = std::static_pointer_cast<platform::display::DisplayObject>(spring);
  world().addConstraint(joint);
  p->destory();
  EXPECT_EQ(spring->joinsDeleted, 1);
  // Exactly one request goes out for the spring. The command here just records it and
  // delete_join() just counts, so it is left to destory() to take the joint out of the world.
  EXPECT_EQ(deleted, std::vector<std::string>{"saveNone"});
  EXPECT_EQ(joint->world(), nullptr);
  EXPECT_TRUE(inWorld(other->body()));
}

}  // namespace

namespace {

class Composite : public Probe {
 public:
  // The callbacks are held by the item itself, so they capture it weakly; a strong pointer would
  // keep the item alive for good. A weak pointer needs an existing owner, which is why the parts
  // are registered here and not in a constructor.
  static std::shared_ptr<Composite> make() {
    auto c = std::shared_ptr<Composite>(new Composite());
    c->registerPart("wheel", [w = std::weak_ptr<Composite>(c)] {
      auto self = w.lock();
      return self ? std::static_pointer_cast<platform::display::DisplayObject>(self->wheel) : nullptr;
    });
    c->registerPart("mark", [w = std::weak_ptr<Composite>(c)] {
      auto self = w.lock();
      return self ? self->mark : nullptr;
    });
    return c;
  }
  // updateXY() works from xyMessage, so the layout has to be stored first.
  void place(std::string layout) {
    xyMessage = std::move(layout);
    updateXY();
  }
  std::shared_ptr<Probe> wheel = Probe::make();
  std::shared_ptr<platform::display::DisplayObject> mark = platform::display::Sprite::create();
};

// The wheel stands beside the item in the shell, so its offsets are added to the item's place: 300
// + 10 = 310 and 200 + 20 = 220. The mark is a child of the item and takes its numbers as they
// are. The keys of the layout are the names given to registerPart().
TEST_F(MechanicsBaseTest, LayoutPutsPartsBesideTheItemInGlobalUnitsWithTheirBodies) {
  auto shell = platform::display::Sprite::create();
  equipment->addChild(shell);
  auto c = Composite::make();
  c->setX(300);
  c->setY(200);
  shell->addChild(c);
  c->addChild(c->mark);
  c->addBody(c->wheel);
  // Gives the wheel a body before the layout is placed, so the test can see the body move along
  // with the view.
  c->wheel->init();
  // The item itself was the shell's first child, so the wheel comes behind it at index 1.
  EXPECT_EQ(c->getBodyIndex(c->wheel), 1);
  c->place(R"({"wheel": {"x": 10, "y": 20}, "mark": {"x": 1, "y": 2, "pivotX": 3, "pivotY": 3}})");
  EXPECT_DOUBLE_EQ(c->wheel->x(), 310);  // beside: global units
  EXPECT_DOUBLE_EQ(c->wheel->body()->position().y, 220);
  EXPECT_DOUBLE_EQ(c->mark->x(), 1);  // inside: the item's units
  EXPECT_DOUBLE_EQ(c->mark->pivotX(), 3);
  c->removeBody(c->wheel);
  EXPECT_EQ(c->getBodyIndex(c->wheel), -1);
  c->removeBody(c->wheel);  // not in the shell: logged, nothing else
}

}  // namespace
