// The attachment tree: attaching moves an item from its old parent, offsets
// follow down the tree (tweened at 300 units/s), a touch detaches an item
// that is not frozen, and removing a parent deletes its children's shells
// without an undo snapshot.

#include "../world/WorldFixture.h"
#include "mech/base/MechanicsBase.h"
#include "mech/base/PhysicsBase.h"
#include "physics/utils/GpuDispose.h"
#include "platform/display/Juggler.h"
#include "platform/display/Tween.h"
#include "platform/mvc/Facade.h"
#include "platform/mvc/Notification.h"

namespace {

using interfaces::ITree;
using mech::PhysicsBase;

// Lets a test start a touch by calling onBegin() directly, without going through the display list.
class Node : public PhysicsBase {
 public:
  static std::shared_ptr<Node> make() { return std::shared_ptr<Node>(new Node()); }
  void touchBegins() {
    platform::display::Touch t(1);
    onBegin(t);
  }
};

class Recorder : public platform::mvc::Command {
 public:
  // Commands are registered by type, so a test cannot hand one its list; the static pointer does
  // that instead. It is null outside a test, and execute() then logs nothing.
  static inline std::vector<std::pair<std::string, std::string>>* log = nullptr;
  void execute(const platform::mvc::Notification& n) override {
    if (log) log->push_back({n.getName(), n.getType()});
  }
};

class PhysicsBaseTest : public mechtest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Recorder::log = &sent;
    auto& f = platform::mvc::Facade::current();
    f.registerCommand<Recorder>(physics::AppStr::SORT_EQUIPMENT_DEPTH);
    f.registerCommand<Recorder>(physics::AppStr::DEL_ONE_EQUIPMENT);
  }
  void TearDown() override {
    // Cleared before the base fixture is torn down, so notifications sent during the teardown are
    // not logged.
    Recorder::log = nullptr;
    WorldFixture::TearDown();
  }
  // An item in a shell of its own on the bench.
  std::shared_ptr<Node> onBench(double x = 0, double y = 0) {
    // Offsets move the shell while the item keeps its place inside it, which is why the tests read
    // positions from parent().
    auto shell = platform::display::Sprite::create();
    shell->setX(x);
    shell->setY(y);
    auto n = Node::make();
    shell->addChild(n);
    equipment->addChild(shell);
    return n;
  }
  std::vector<std::pair<std::string, std::string>> sent;
};

// An item has one tree parent at a time: attaching c to b takes it away from a, and a then has no
// say over it.
TEST_F(PhysicsBaseTest, AttachingMovesAndDetaching) {
  auto a = onBench(), b = onBench(), c = onBench();
  a->addElement(c);
  EXPECT_EQ(c->treeParent().get(), static_cast<interfaces::ITree*>(a.get()));
  EXPECT_EQ(sent.back().first, "sortEquipmentDepth");
  b->addElementAt(c, 0);
  EXPECT_TRUE(a->isEmpty());
  EXPECT_EQ(b->getElements().size(), 1u);
  a->removeElement(c);  // not a child of a: nothing
  EXPECT_EQ(c->treeParent().get(), static_cast<interfaces::ITree*>(b.get()));
  auto copy = b->getElements();
  copy.clear();
  EXPECT_FALSE(b->isEmpty());
  EXPECT_TRUE(b->hasElement(Node::make()));  // of the same class
  EXPECT_EQ(c->getRoot().get(), static_cast<interfaces::ITree*>(b.get()));
  c->touchBegins();  // not frozen: leaves its parent
  EXPECT_TRUE(b->isEmpty());
  b->addElement(c);
  // Freezing turns the same touch into one that leaves c attached.
  c->setFreezz(true);
  c->touchBegins();
  EXPECT_FALSE(b->isEmpty());
  EXPECT_TRUE(c->cannotSystemDrag());
}

TEST_F(PhysicsBaseTest, OffsetsFollowTheTreeAndTweenAt300UnitsPerSecond) {
  auto a = onBench(100, 100), b = onBench(500, 500), c = onBench(0, 0);
  a->addElementWithOffset(b, 10, 20);
  EXPECT_EQ(b->parent()->x(), 110);
  EXPECT_EQ(b->parent()->y(), 120);
  b->addElement(c);
  // The children's shells and those below them shift by 5: b goes from 110 to 115, and c from 0 to
  // 5.
  a->onMoveWithOffset(5, 5);  // a bench drag step moves the children, not a
  EXPECT_EQ(a->parent()->x(), 100);
  EXPECT_EQ(b->parent()->x(), 115);
  EXPECT_EQ(c->parent()->x(), 5);
  // The offset (300, 400) is 500 units long, so at 300 units per second it takes 5/3 s, which is
  // the value returned.
  double used = a->addOffsetXY(300, 400, 0, interfaces::ITree::TweenObj{});
  EXPECT_DOUBLE_EQ(used, 5.0 / 3.0);
  EXPECT_TRUE(platform::display::Juggler::instance().containsTweens(c->parent()));
  // Two seconds outlast the 5/3 s, so the tweens have reached their ends: a at 100 + 300 = 400 and
  // c at 5 + 400 = 405.
  platform::display::Juggler::instance().advanceTime(2);
  EXPECT_DOUBLE_EQ(a->parent()->x(), 400);
  EXPECT_DOUBLE_EQ(c->parent()->y(), 405);
}

TEST_F(PhysicsBaseTest, RemovingAParentDeletesItsChildrenWithoutSnapshots) {
  auto root = onBench(), a = onBench(), b = onBench();
  auto parent = onBench();
  root->addElement(parent);
  parent->addElement(a);
  parent->addElement(b);
  // Attaching sends sort notifications, which would spoil the count of deletions below.
  sent.clear();
  equipment->removeChild(parent->parent());
  EXPECT_TRUE(root->isEmpty());
  EXPECT_FALSE(a->treeParent());
  EXPECT_FALSE(b->treeParent());
  // One deletion each for a and b. The parent is not announced, as its own shell is what was
  // removed.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], (std::pair<std::string, std::string>{"DEL_ONE_EQUIPMENT", "saveNone"}));
  EXPECT_TRUE(parent->isEmpty());
  // The Recorder does not carry out the two deletions, so the shells of a and b stay on the bench
  // and a single disposal is waiting.
  EXPECT_EQ(physics::GpuDispose::pending(), 1u);
}

// The search starts at b, the deepest item, yet the root comes first and b last. The type argument
// filters the result: a Node is no MechanicsBase, so the second query finds nothing.
TEST_F(PhysicsBaseTest, TreeQueriesWalkFromTheRoot) {
  auto r = onBench(), a = onBench(), b = onBench();
  r->addElement(a);
  a->addElement(b);
  auto found = b->getElementsFromCurrentRoot<Node>();
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], r);
  EXPECT_EQ(found[2], b);
  EXPECT_TRUE(b->getElementsFromCurrentRoot<mech::MechanicsBase>().empty());
}

}  // namespace
