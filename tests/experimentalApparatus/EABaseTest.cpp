// The apparatus base: its record, the layout of named parts, the raise
// below the conductors, bench queries, and taps on empty bench space.

#include <gtest/gtest.h>

#include "experimentalApparatus/EABase.h"
#include "physics/PhysicsBridge.h"
#include "physics/data/AppStr.h"
#include "physics/event/CommonEvent.h"
#include "physics/view/equipment/BaseEquipment.h"
#include "physics/view/equipment/DynamicSprite.h"
#include "platform/core/Context.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"

namespace {

using experimentalApparatus::EABase;
using platform::display::Sprite;

// A minimal apparatus whose class name is chosen per object, so one C++ type can stand on the
// bench as a conductor, a power source or anything else.
class Item : public EABase {
 public:
  static std::shared_ptr<Item> make(std::string cls = "cn.com.mirelo.experimentalApparatus::Item") {
    auto i = std::shared_ptr<Item>(new Item());
    i->cls_ = std::move(cls);
    // The getter holds the item weakly: an item that keeps a getter owning it would never be
    // freed.
    i->registerPart("needle", [w = std::weak_ptr<Item>(i)] { return w.lock() ? w.lock()->needle : nullptr; });
    // Registered but null, unlike a name that was never registered; the layout test needs both
    // cases.
    i->registerPart("missing", [] { return nullptr; });
    return i;
  }
  std::string qualifiedClassName() const override { return cls_; }
  void layout(std::string json) {
    xyMessage = std::move(json);
    updateXY();
  }
  void raise() { toTop(); }
  std::shared_ptr<platform::display::DisplayObject> needle = Sprite::create();

 private:
  std::string cls_;
};

// A type of its own for queries by class; since it derives from Item, a search for Item finds it
// too.
class Other : public Item {};

class EABaseTest : public ::testing::Test {
 protected:
  // The context is reset before anything is set up, so the stage pointer and the bench set here
  // are not lost to the reset. The global stage pointer is raw; the fixture's member keeps the
  // stage alive through TearDown.
  void SetUp() override {
    platform::core::Context::current().reset();
    stage = platform::display::Stage::create(2048, 1536);
    physics::AppStr::gpuStage() = stage.get();
    equipment = Sprite::create();
    stage->addChild(equipment);
    physics::PhysicsBridge::setBench(equipment, equipment);
  }
  void TearDown() override { platform::core::Context::current().reset(); }
  // Puts an item on the bench the way the queries expect it: the container holds a shell and the
  // shell holds the item. The links back to container and shell are set by hand, and stacking
  // order is that of the shells, not of the items.
  std::shared_ptr<Item> wrap(std::shared_ptr<Item> item) {
    auto shell = physics::DynamicSprite::create();
    shell->setComponent(item);
    shell->addChild(item);
    equipment->addChild(shell);
    item->container = equipment;
    item->realer = shell;
    return item;
  }
  std::shared_ptr<platform::display::Stage> stage;
  std::shared_ptr<Sprite> equipment;
};

TEST_F(EABaseTest, RecordAndCategory) {
  auto item = Item::make("cn.com.mirelo.x::conductor");
  auto r = item->getData();
  EXPECT_EQ(r.keys(), std::vector<std::string>{"classType"});
  EXPECT_EQ(r["classType"].toString(), "cn.com.mirelo.x::conductor");
  // The category is the part of the class name after "::".
  EXPECT_EQ(item->category(), "conductor");
  EXPECT_TRUE(item->getAllowSaveData());
  EXPECT_FALSE(item->cannotSystemDrag());
  EXPECT_FALSE(item->footholdGlobalPoint());
  EXPECT_FALSE(item->numerical());
}

TEST_F(EABaseTest, LayoutPlacesPartsAndStopsAtAMissingOne) {
  auto item = Item::make();
  // The record gives no pivot, so it stays 0, and the entry for an unregistered name is passed
  // over without harm.
  item->layout(R"({"needle": {"x": 5, "y": 6, "ww": 900, "hh": 900}, "nothing": {"x": 1, "y": 1}})");
  EXPECT_EQ(item->needle->x(), 5);
  EXPECT_EQ(item->needle->y(), 6);
  EXPECT_EQ(item->needle->pivotX(), 0);
  EXPECT_EQ(item->needle->width(), 0);  // ww and hh never apply
  item->layout(R"({"needle": {"x": 1, "y": 2, "pivotX": 3, "pivotY": 4}})");
  EXPECT_EQ(item->needle->pivotY(), 4);
  // Set to 0 so that a needle moved by either of the next two layouts would show.
  item->needle->setX(0);
  item->layout(R"({"missing": {"x": 1, "y": 1}})");  // null member: the pass ends there
  item->layout("not json");
  EXPECT_EQ(item->needle->x(), 0);
}

TEST_F(EABaseTest, RaiseGoesBelowTheConductors) {
  auto caller = wrap(Item::make());
  auto a = wrap(Item::make("cn.com.mirelo.e::conductor"));
  auto b = wrap(Item::make("cn.com.mirelo.e::conductor"));
  auto top = wrap(Item::make());
  // From the bottom the bench holds caller, a, b, top. Raising the caller gives top, caller, b, a:
  // it passes the ordinary item but stays under both conductors, whose own order is reversed. A
  // second raise reverses them again, so b ends at 3 and a at 2.
  caller->raise();
  auto index = [&](const std::shared_ptr<Item>& i) { return equipment->getChildIndex(i->parent()); };
  EXPECT_EQ(index(a), 3);
  EXPECT_EQ(index(b), 2);
  EXPECT_EQ(index(caller), 1);
  EXPECT_EQ(index(top), 0);
  caller->raise();
  EXPECT_EQ(index(b), 3);
  EXPECT_EQ(index(a), 2);
}

TEST_F(EABaseTest, BenchQueries) {
  auto a = wrap(Item::make("cn.com.mirelo.e::power"));
  auto o = std::shared_ptr<Other>(new Other());
  auto shell = physics::DynamicSprite::create();
  shell->setComponent(o);
  shell->addChild(o);
  equipment->addChild(shell);
  EXPECT_EQ(a->getChildrenByClass<Other>().size(), 1u);
  // Two, because the item that asks is counted along with the Other.
  EXPECT_EQ(a->getChildrenByClass<Item>().size(), 2u);
  // Each bracketed word is a category to look for; nothing here is a lamp, so only the power item
  // comes back.
  auto powers = o->get_relation("[power][lamp]");
  ASSERT_EQ(powers.size(), 1u);
  EXPECT_EQ(powers[0], a);
}

TEST_F(EABaseTest, TapOnEmptySpaceFromEachContainerNotTheTouchedOne) {
  platform::display::TouchProcessor touches(*stage);
  std::vector<std::shared_ptr<physics::BaseEquipment>> boxes;
  for (int i = 0; i < 3; ++i) {
    boxes.push_back(physics::BaseEquipment::create());
    stage->addChild(boxes.back());
  }
  // Only the first container has content, covering 0 to 100 both ways: a tap at (50, 50) touches
  // it, while one at (1000, 1000) touches none of the three.
  boxes[0]->addChild(platform::display::Quad::create(100, 100, 0xFF0000));
  int heard = 0;
  double now = 0;
  physics::BaseEquipment::moduleEventBus().addEventListener(physics::CommonEvent::CLICK_BLANK_AREA(),
                                                              [&](platform::display::Event&) { ++heard; });
  // Press and release are processed as two frames 16 apart, and the clock runs on from one tap to
  // the next, so time never goes backwards.
  auto tap = [&](double x, double y, double endX) {
    touches.enqueue(0, platform::display::TouchPhase::Began, x, y);
    touches.process(now += 16);
    touches.enqueue(0, platform::display::TouchPhase::Ended, endX, y);
    touches.process(now += 16);
  };
  // A finger that slides 5 still taps, and each of the three containers reports it once. The last
  // case slides 20 and counts as no tap; the exact limit between them is not fixed here.
  tap(1000, 1000, 1005);
  EXPECT_EQ(heard, 3);
  heard = 0;
  tap(50, 50, 52);  // on the first container's content
  EXPECT_EQ(heard, 2);
  heard = 0;
  tap(1000, 1000, 1020);  // moved too far
  EXPECT_EQ(heard, 0);
}

}  // namespace
