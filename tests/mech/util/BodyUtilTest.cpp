// The body utilities: stacking order under a finger, locks, joined and
// touching bodies, anchors, outlines, picture skins, adding from code and the
// one-at-a-time animation queue.

#include <gtest/gtest.h>

#include "../world/WorldFixture.h"
#include "mech/base/MechanicsBase.h"
#include "mech/event/BodyEvent.h"
#include "physics/model/vo/AddEquipmentVO.h"
#include "platform/core/ByteArray.h"
#include "platform/mvc/Facade.h"
#include "platform/mvc/Mediator.h"
#include "platform/phys/PivotJoint.h"

namespace {

using mech::BodyUtil;
using mechtest::Item;
using platform::phys::BodyType;
using platform::phys::Vec2;
using BodyPtr = std::shared_ptr<platform::phys::Body>;

// Builds stacking orders out of shells, the sprites in the equipment container that hold the
// items. A shell's index in the container ranks its bodies against those of other shells.
class BodyUtilTest : public mechtest::WorldFixture {
 protected:
  // A shell in the equipment container holding the items; returns its index.
  int inShell(std::initializer_list<std::shared_ptr<Item>> items) {
    auto shell = platform::display::Sprite::create();
    for (auto& i : items) shell->addChild(i);
    equipment->addChild(shell);
    return equipment->getChildIndex(shell.get());
  }
  // Fillers until the next shell gets index `i`.
  void padTo(int i) {
    while (equipment->numChildren() < i) equipment->addChild(platform::display::Sprite::create());
  }
};

TEST_F(BodyUtilTest, TopAndBottomBodyFollowTheShellsStackingOrder) {
  // All three share one centre, so a single point later finds them together and only the stacking
  // order can tell them apart.
  auto a = Item::box(500, 500, 40, 40), b = Item::box(500, 500, 40, 40), c = Item::box(500, 500, 40, 40);
  // Padding can only add children, so the target indices have to rise from shell to shell. The
  // asserts stop the test if the container was already fuller than expected.
  padTo(5);
  ASSERT_EQ(inShell({a}), 5);
  padTo(7);
  ASSERT_EQ(inShell({c}), 7);
  padTo(9);
  ASSERT_EQ(inShell({b}), 9);
  // The highest index sits in the middle of the list, so an answer that just took the first or
  // last entry as the top would fail.
  const std::vector<BodyPtr> list{a->body(), b->body(), c->body()};  // indices 5, 9, 7
  EXPECT_EQ(BodyUtil::getTopBodyFormBodyList(list), b->body());
  EXPECT_EQ(BodyUtil::getTopBodyFormBodyList(list, true), a->body());
  EXPECT_EQ(BodyUtil::getTopBodyFormBodyList({}), nullptr);

  // Two bodies of one shell: the later is on top, the earlier at the bottom.
  auto d = Item::box(900, 300, 40, 40), e = Item::box(900, 300, 40, 40);
  // Both bodies share the shell's index, so their order inside the shell has to break the tie.
  inShell({d, e});
  EXPECT_EQ(BodyUtil::getTopBodyFormBodyList({d->body(), e->body()}), e->body());
  EXPECT_EQ(BodyUtil::getTopBodyFormBodyList({d->body(), e->body()}, true), d->body());

  // Under a point in the world; a body off the bench (and the floor) is passed over.
  for (auto& i : {a, b, c}) add(i);
  // In the world but in no shell, which is why its index is -1 and the point queries below skip
  // it.
  auto loose = add(Item::box(500, 500, 40, 40));
  EXPECT_EQ(BodyUtil::getIndex(loose->body()), -1);
  EXPECT_EQ(BodyUtil::getTopBodyUnderPoint(world(), {500, 500}), b->body());
  EXPECT_EQ(BodyUtil::getBottomBodyUnderPoint(world(), {500, 500}), a->body());
  EXPECT_EQ(BodyUtil::getTopBodyUnderPoint(world(), {1000, 1500}), nullptr);  // the floor only

  // The last valid index puts a above b, whose shell was on top until now, and the same point then
  // answers a.
  BodyUtil::setIndex(a->body(), equipment->numChildren() - 1);
  EXPECT_EQ(BodyUtil::getTopBodyUnderPoint(world(), {500, 500}), a->body());
  BodyUtil::setIndex(loose->body(), 0);  // not in a shell: nothing moves
  EXPECT_EQ(BodyUtil::getIndex(loose->body()), -1);
}

TEST_F(BodyUtilTest, StatusLocksAndReportsOnTheView) {
  auto a = add(Item::box(300, 300, 20, 20));
  std::vector<int> heard;
  a->addEventListener(mech::BodyEvent::SET_BODY_STATE, [&](platform::display::Event& e) {
    heard.push_back(static_cast<mech::BodyEvent&>(e).state);
  });
  EXPECT_EQ(BodyUtil::getBodyStatus(a->body()), 3);
  // The status is two bits: 1 allows movement and 2 allows rotation. Status 2, for example, gives
  // a body that may turn but not move, and 3, the starting value, leaves both free.
  for (int status : {0, 1, 2, 3}) {
    BodyUtil::setBodyStatus(a->body(), status);
    EXPECT_EQ(BodyUtil::getBodyStatus(a->body()), status);
    EXPECT_EQ(a->body()->allowMovement(), (status & 1) != 0);
    EXPECT_EQ(a->body()->allowRotation(), (status & 2) != 0);
  }
  // One event per call, in call order; reading the status in between reports nothing.
  EXPECT_EQ(heard, (std::vector<int>{0, 1, 2, 3}));

  a->body()->setVelocity({30, -40});
  a->body()->setAngularVel(2);
  BodyUtil::frezzBody(a->body());
  EXPECT_EQ(a->body()->velocity().x, 0);
  EXPECT_EQ(a->body()->velocity().y, 0);
  EXPECT_EQ(a->body()->angularVel(), 0);
  EXPECT_FALSE(BodyUtil::isEmpty(a->body()));
  // A body fresh from create, with nothing added to it, counts as empty.
  EXPECT_TRUE(BodyUtil::isEmpty(platform::phys::Body::create()));
}

TEST_F(BodyUtilTest, LinkedBodiesNeverIncludeTheWorldBody) {
  auto a = add(Item::box(300, 300, 20, 20)), b = add(Item::box(340, 300, 20, 20));
  auto c = add(Item::box(380, 300, 20, 20));
  // Ties a to the world's static body. If the search followed this joint into its result,
  // everything pinned to the world would seem linked.
  auto pinWorld = platform::phys::PivotJoint::create(a->body(), world().staticBody(), {}, {300, 300});
  auto ab = platform::phys::PivotJoint::create(a->body(), b->body(), {20, 0}, {0, 0});
  world().addConstraint(pinWorld);
  world().addConstraint(ab);
  // The body asked about is itself part of the result and comes first.
  EXPECT_EQ(BodyUtil::findLinkBodys(a->body()), (std::vector<BodyPtr>{a->body(), b->body()}));
  // The third argument lists bodies to leave out. Leaving out the start gives an empty result,
  // although b is still joined to it.
  EXPECT_TRUE(BodyUtil::findLinkBodys(a->body(), false, {a->body()}).empty());
  EXPECT_EQ(BodyUtil::findLinkBodys(a->body(), false, {b->body()}), (std::vector<BodyPtr>{a->body()}));
  EXPECT_DOUBLE_EQ(BodyUtil::findLinkBodysMass(a->body()), a->body()->mass() + b->body()->mass());

  // A chain a-b-c followed depth first; only dynamic ones when asked.
  auto bc = platform::phys::PivotJoint::create(b->body(), c->body(), {20, 0}, {0, 0});
  world().addConstraint(bc);
  // A kinematic body is still listed and followed by default.
  c->body()->setType(BodyType::Kinematic);
  EXPECT_EQ(BodyUtil::findLinkBodys(c->body()), (std::vector<BodyPtr>{c->body(), b->body(), a->body()}));
  // Asking for dynamic bodies drops c from the result, yet the search still passes through it to
  // reach b and a.
  EXPECT_EQ(BodyUtil::findLinkBodys(c->body(), true), (std::vector<BodyPtr>{b->body(), a->body()}));
}

TEST_F(BodyUtilTest, ContactsListTheOtherBodyPerContact) {
  auto floor = add(Item::box(1000, 1000, 400, 20, BodyType::Static));
  auto box = add(Item::box(1000, 975, 40, 40));
  // Half a second of simulation lets the box settle before its contacts are counted.
  for (int i = 0; i < 30; ++i) world().step(1.0 / 60);
  // The second argument lets bodies that are not dynamic into the list; without it the static
  // floor is left out, as checked below.
  auto onBox = BodyUtil::getAllCollisionBodys(box->body(), true);
  ASSERT_FALSE(onBox.empty());
  // Entries are per contact, not per body, so the same floor appears twice. Callers that need
  // distinct bodies have to remove the repeats.
  EXPECT_EQ(onBox.size(), 2u);  // a box resting flat: two contacts
  for (auto& b : onBox) EXPECT_EQ(b, floor->body());
  EXPECT_TRUE(BodyUtil::getAllCollisionBodys(box->body()).empty());  // the floor is not dynamic
  // Seen from the floor the other body is dynamic, so no flag is needed.
  EXPECT_EQ(BodyUtil::getAllCollisionBodys(floor->body()).size(), 2u);
  EXPECT_TRUE(BodyUtil::getAllCollisionBodys(nullptr).empty());
  EXPECT_TRUE(BodyUtil::getAllFluidBodys(box->body()).empty());
}

TEST_F(BodyUtilTest, AnchorsSnapToCircleCentresCloserThan20) {
  auto body = platform::phys::Body::create();
  body->addShape(platform::phys::Shape::box(100, 20));
  body->addShape(platform::phys::Shape::circle(10, {40, 0}));
  // The limit of 20 is exclusive and does not depend on the circle's radius of 10: 19.9 away snaps
  // although it lies outside the circle, while exactly 20 keeps the point. (25, 5) is about 15.8
  // from (40, 0), so it snaps as well.
  struct Case {
    Vec2 point, expected;
  } cases[] = {
      {{40, 19.9}, {40, 0}},
      {{40, 20}, {40, 20}},
      {{60, 0}, {60, 0}},
      {{25, 5}, {40, 0}},
  };
  for (auto& c : cases) {
    auto got = BodyUtil::getAnchorFromBody(body, c.point);
    EXPECT_EQ(got.x, c.expected.x) << c.point.x << "," << c.point.y;
    EXPECT_EQ(got.y, c.expected.y) << c.point.x << "," << c.point.y;
  }
}

TEST_F(BodyUtilTest, OutlineDropsSharedEdges) {
  auto left = BodyUtil::createRectShape(0, 0, 10, 10), right = BodyUtil::createRectShape(10, 0, 10, 10);
  ASSERT_TRUE(left && right);
  // Two squares have eight edges; the common side at x = 10 occurs once in each, and both copies
  // go, which leaves six.
  EXPECT_EQ(BodyUtil::getBorderVecsFromShapes({left, right}).size(), 6u);
  EXPECT_EQ(BodyUtil::getBorderVecsFromShapes({left}).size(), 4u);
  for (auto& e : BodyUtil::getBorderVecsFromShapes({left, right}))
    EXPECT_FALSE(e.startV.x == 10 && e.endV.x == 10) << "the shared edge is inside";
  auto tri = BodyUtil::createPolygonShape({{0, 0}, {10, 0}, {0, 10}});
  ASSERT_TRUE(tri);
  EXPECT_EQ(BodyUtil::getBorderVecsFromShapes({tri}).size(), 3u);
  // Too few points give a null shape rather than a broken one.
  EXPECT_FALSE(BodyUtil::createPolygonShape({{0, 0}}));
  EXPECT_FALSE(BodyUtil::createPolygonShape({{0, 0}, {10, 0}, {20, 0}}));  // no area

  EXPECT_TRUE(BodyUtil::vec2Eqal(std::nullopt, std::nullopt));
  EXPECT_FALSE(BodyUtil::vec2Eqal(Vec2{1, 2}, std::nullopt));
  EXPECT_TRUE(BodyUtil::vec2Eqal(Vec2{1, 2}, Vec2{1, 2}));
  // The comparison is exact, without a tolerance, and two missing points count as equal.
  EXPECT_FALSE(BodyUtil::vec2Eqal(Vec2{1, 2}, Vec2{1, 2.0000001}));
}

// Stands in for the receiver of add requests: it keeps each request's data so a test can inspect
// what would have been added.
struct AddRecorder : platform::mvc::Mediator {
  AddRecorder() : Mediator("addRecorder") {}
  std::vector<std::string> listNotificationInterests() const override {
    return {physics::AppStr::ADD_EQUIPMENT_TO_EQUIPMENT_SHELL};
  }
  void handleNotification(const platform::mvc::Notification& n) override {
    requests.push_back(n.getBody().object<physics::AddEquipmentVO>());
  }
  std::vector<std::shared_ptr<physics::AddEquipmentVO>> requests;
};

TEST_F(BodyUtilTest, PictureSkinsUsePowerOfTwoCanvases) {
  // Each side is rounded up to a power of two by itself, so 300 by 100 becomes 512 by 128, while
  // 2048 already is one and stays. A side above 2048 or an empty picture is refused.
  struct Case {
    int w, h;
    bool taken;
    int cw, ch;
  } cases[] = {
      {300, 100, true, 512, 128}, {1, 1, true, 1, 1},      {2048, 3, true, 2048, 4},
      {2049, 10, false, 0, 0},    {10, 2049, false, 0, 0}, {0, 0, false, 0, 0},
  };
  for (auto& c : cases) {
    platform::render::Pixels picture(c.w, c.h);
    // An empty picture has no first pixel to write to.
    if (!picture.empty()) {
      picture.rgba[0] = 10, picture.rgba[1] = 20, picture.rgba[2] = 30, picture.rgba[3] = 255;
    }
    auto view = mech::MechanicsBase::create();
    EXPECT_EQ(BodyUtil::addBodyFrom_bitmap(picture, view), c.taken) << c.w << "x" << c.h;
    if (!c.taken) {
      // A refusal must leave the view without a skin.
      EXPECT_FALSE(view->selectSkinBy) << c.w << "x" << c.h;
      continue;
    }
    EXPECT_EQ(view->selectSkinW, c.cw);
    EXPECT_EQ(view->selectSkinH, c.ch);
    EXPECT_TRUE(view->canSelect());
    // Uncompressing rewrites the array, so it is done on a copy and not on the view's own skin.
    platform::core::ByteArray bytes = *view->selectSkinBy;
    // Four bytes per canvas pixel: 512 by 128 gives 262144.
    ASSERT_TRUE(bytes.uncompress(std::size_t(c.cw) * c.ch * 4));
    ASSERT_EQ(bytes.length(), std::size_t(c.cw) * c.ch * 4);
    const auto& px = bytes.bytes();
    EXPECT_EQ(px[0], 255);  // alpha first, then red, green, blue
    EXPECT_EQ(px[1], 10);
    EXPECT_EQ(px[2], 20);
    EXPECT_EQ(px[3], 30);
    // The 1 by 1 canvas is filled by its picture, so its last byte is the blue 30 and not padding.
    if (c.cw * c.ch > 1) {
      EXPECT_EQ(px.back(), 0);  // transparent black around the picture
    }
  }

  // Without a view, a plain apparatus is made and added at (0, 0) without an undo snapshot.
  auto recorder = std::make_shared<AddRecorder>();
  // Registered after the table has run, so the count below covers only the calls made from here
  // on.
  platform::mvc::Facade::current().registerMediator(recorder);
  EXPECT_TRUE(BodyUtil::addBodyFrom_bitmap(platform::render::Pixels(3, 3), nullptr, nullptr, false));
  // Too wide, so it fails before any request is sent; the count stays at one.
  EXPECT_FALSE(BodyUtil::addBodyFrom_bitmap(platform::render::Pixels(3000, 3)));
  ASSERT_EQ(recorder->requests.size(), 1u);
  auto vo = recorder->requests[0];
  ASSERT_TRUE(vo);
  auto made = std::dynamic_pointer_cast<mech::MechanicsBase>(vo->instance);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->selectSkinW, 4);
  // Unlike the views handed in above, an apparatus made here cannot be selected.
  EXPECT_FALSE(made->canSelect());
  EXPECT_FALSE(vo->saveData);
  ASSERT_TRUE(vo->footholdGlobalPoint);
  EXPECT_EQ(vo->footholdGlobalPoint->x, 0);

  // By default adding a body does ask for the undo snapshot, and the point given becomes the
  // foothold.
  BodyUtil::addBody(made, 300, 400);
  ASSERT_EQ(recorder->requests.size(), 2u);
  EXPECT_TRUE(recorder->requests[1]->saveData);
  EXPECT_EQ(recorder->requests[1]->footholdGlobalPoint->y, 400);
}

// A library loader that completes when told to, or at once for loaded files.
struct FakeLoader : BodyUtil::AnimationLoader {
  // Waiting files are kept with their folder, finished ones by bare name, which is the form
  // addLoad compares against.
  std::vector<std::string> queued, loaded;
  std::function<void(double)> progress;
  std::vector<std::string> clips;
  void addLoad(const std::string& file, const std::string& dir) override {
    if (std::find(loaded.begin(), loaded.end(), file) == loaded.end()) queued.push_back(dir + "/" + file);
  }
  void loadQueue(std::function<void(double)> onProgress) override {
    progress = std::move(onProgress);
    // With nothing waiting, completion is reported from inside this call, before it returns.
    if (queued.empty()) progress(1);
  }
  void finish() {
    // The path is copied and the file moved to the loaded list before progress is reported,
    // because the completion callback may queue the next file into this same list.
    const std::string path = queued.front();
    queued.erase(queued.begin());
    loaded.push_back(path.substr(path.rfind('/') + 1));
    // A value below 1 must not complete the request.
    progress(0.5);  // ignored
    if (queued.empty()) progress(1);
  }
  BodyUtil::ViewPtr makeClip(const std::string& library) override {
    clips.push_back(library);
    return platform::display::Sprite::create();
  }
};

TEST_F(BodyUtilTest, AnimationsLoadOneAfterTheOtherInCallOrder) {
  std::vector<std::string> done;
  // No player (the engine's start installs one): a request is reported and
  // dropped, and nothing waits behind it.
  BodyUtil::setAnimationLoader(nullptr);
  // The callback is dropped for good: "lost" does not turn up in the later lists either, even
  // after a loader is installed.
  BodyUtil::ZAssetManagerLoad("a.zmc", [&](auto) { done.push_back("lost"); });
  EXPECT_TRUE(done.empty());

  auto loader = std::make_shared<FakeLoader>();
  BodyUtil::setAnimationLoader(loader);
  BodyUtil::ZAssetManagerLoad("first.zmc", [&](auto clip) { done.push_back(clip ? "first" : "none"); });
  BodyUtil::ZAssetManagerLoad("second.zmc", [&](auto clip) { done.push_back(clip ? "second" : "none"); });
  // The second request waits outside the loader until the first has completed.
  EXPECT_EQ(loader->queued, std::vector<std::string>{"/assets/equ_assets/first.zmc"});  // one at a time
  loader->finish();
  EXPECT_EQ(done, std::vector<std::string>{"first"});
  // Completing the first request has already handed the second to the loader, with no further call
  // from the test.
  EXPECT_EQ(loader->queued, std::vector<std::string>{"/assets/equ_assets/second.zmc"});
  loader->finish();
  EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));

  // A library loaded before completes at once, with a new clip.
  BodyUtil::ZAssetManagerLoad("first.zmc", [&](auto) { done.push_back("again"); });
  EXPECT_EQ(done.back(), "again");
  // Clips are named without the extension, and the repeated request makes a new clip instead of
  // sharing the first.
  EXPECT_EQ(loader->clips, (std::vector<std::string>{"first", "second", "first"}));
}

}  // namespace
