// A body's record is built once and handed out again while nothing it is
// built from changes: a bench at rest snapshots into the very records it
// gave last time. Every kind of change builds the record afresh, and a bench
// restored from any recorded snapshot snapshots as that snapshot again.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mech/joint/JointView.h"
#include "mech/tools/BenchToolFixture.h"
#include "platform/phys/Body.h"

using namespace mechtest;
using platform::core::Value;
using platform::phys::Vec2;

namespace {

class RecordReuseTest : public BenchToolFixture {
 protected:
  Value snapshot() const { return bench->getEquipmentShellDataArray(); }
  // Two snapshots hold the record itself, not two equal copies.
  static bool shared(const Value& a, const Value& b) { return &a.asObject() == &b.asObject(); }
  // The record of the shell whose apparatus has that id.
  static Value recordOf(const Value& snapshot, const std::string& id) {
    for (std::size_t i = 0; i < snapshot.size(); ++i)
      if (snapshot[i]["id"].isString() && snapshot[i]["id"].asString() == id) return snapshot[i];
    return Value();
  }
  // The record tells where the body is and how it moves now.
  static void expectPose(const Value& record, const mech::MechanicsBase& item, const std::string& label) {
    auto body = item.body();
    EXPECT_EQ(record["mech"]["x"].toNumber(), body->position().x) << label;
    EXPECT_EQ(record["mech"]["y"].toNumber(), body->position().y) << label;
    EXPECT_EQ(record["mech"]["rotation"].toNumber(), body->rotation()) << label;
    EXPECT_EQ(record["velocity"]["x"].toNumber(), body->velocity().x) << label;
    EXPECT_EQ(record["velocity"]["y"].toNumber(), body->velocity().y) << label;
    EXPECT_EQ(record["angularVel"].toNumber(), body->angularVel()) << label;
  }
  std::shared_ptr<mech::JointView> jointView() const {
    for (auto& item : items())
      if (auto view = std::dynamic_pointer_cast<mech::JointView>(item)) return view;
    return nullptr;
  }
};

}  // namespace

TEST_F(RecordReuseTest, ABenchAtRestSnapshotsIntoTheSameRecords) {
  engine().setPlay(false);
  box(400, 700);
  box(700, 700, 60, 40);
  const Value first = snapshot();
  const Value second = snapshot();
  ASSERT_EQ(first, second);
  ASSERT_GE(first.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_TRUE(shared(first[i], second[i])) << i;
  // A copy the caller changes is its own: the next snapshot is as before.
  Value changed = second;
  changed[0]["_width"] = 5;
  EXPECT_EQ(snapshot(), first);
}

TEST_F(RecordReuseTest, EveryKindOfChangeBuildsTheRecordAfresh) {
  world().setGravity({0, 0});
  engine().setPlay(false);
  auto a = box(400, 700);
  auto b = box(520, 700);
  struct Case {
    const char* kind;
    std::function<void()> change;
    std::function<void(const Value& record)> check;
  };
  const Case cases[] = {
      {"moved by the world",
       [&] {
         a->body()->setVelocity({120, -30});
         a->body()->setAngularVel(0.5);
         engine().setPlay(true);
         frame(3);
         engine().setPlay(false);
       },
       [&](const Value& r) { expectPose(r, *a, "world"); }},
      {"moved by a drag",
       [&] {
         tool("move");
         const Vec2 at = a->body()->position();
         stroke({{at.x, at.y}, {at.x + 40, at.y + 10}, {at.x + 90, at.y + 25}});
       },
       [&](const Value& r) { expectPose(r, *a, "drag"); }},
      {"density set", [&] { a->_material->density = 4.5; },
       [&](const Value& r) { EXPECT_EQ(r["_material"]["density"].toNumber(), 4.5); }},
      {"skin set", [&] { a->setDefineMaterialSkin("woodMaterial"); },
       [&](const Value& r) { EXPECT_EQ(r["_defineMaterialSkin"], Value("woodMaterial")); }},
      {"layers set", [&] { a->setSelectedArr({2, 3}); },
       [&](const Value& r) { EXPECT_EQ(r["selectedArr"], Value::array({2, 3})); }},
      {"force analysis set", [&] { a->setAllowForceAnalysis(true); },
       [&](const Value& r) { EXPECT_EQ(r["allowForceAnalysis"], Value(true)); }},
      {"moved by hand", [&] { a->body()->setPosition({300, 650}); },
       [&](const Value& r) { expectPose(r, *a, "hand"); }},
  };
  for (const auto& c : cases) {
    const Value before = recordOf(snapshot(), a->ID);
    const Value untouched = recordOf(snapshot(), b->ID);
    c.change();
    const Value now = snapshot();
    const Value record = recordOf(now, a->ID);
    EXPECT_NE(record, before) << c.kind;
    c.check(record);
    EXPECT_TRUE(shared(recordOf(now, b->ID), untouched)) << c.kind << ": the other box is as it was";
  }

  // Pinned, then the pin deleted.
  const std::size_t alone = snapshot().size();
  tool("fixed");
  const Vec2 at = a->body()->position();
  stroke({{at.x, at.y}});  // pins the box to the world
  auto joint = jointView();
  ASSERT_TRUE(joint);
  const Value joined = snapshot();
  ASSERT_EQ(joined.size(), alone + 1);
  EXPECT_FALSE(recordOf(joined, joint->ID).isUndefined());
  joint->deleteFromFramework();
  const Value apart = snapshot();
  EXPECT_EQ(apart.size(), alone);
  EXPECT_TRUE(recordOf(apart, joint->ID).isUndefined());
  expectPose(recordOf(apart, a->ID), *a, "after the joint");
}

TEST_F(RecordReuseTest, EveryRecordedSnapshotRestoresToItself) {
  engine().setPlay(false);
  tool("rect");
  stroke({{300, 500}, {340, 540}, {380, 560}});
  stroke({{600, 500}, {650, 560}, {700, 600}});
  tool("move");
  stroke({{340, 530}, {360, 520}, {420, 480}});
  tool("fixed");
  stroke({{650, 550}});
  ASSERT_GE(log->snapshots.size(), 4u);
  const std::vector<Value> recorded = log->snapshots;
  // Undo back to the first and redo forward again, as the history does.
  for (auto it = recorded.rbegin(); it != recorded.rend(); ++it) {
    restore(*it);
    EXPECT_EQ(snapshot(), *it) << "undo to step " << (recorded.rend() - it);
  }
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    restore(recorded[i]);
    EXPECT_EQ(snapshot(), recorded[i]) << "redo to step " << i + 1;
  }
}
