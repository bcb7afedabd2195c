#include <gtest/gtest.h>

#include "mech/util/BodyUtil.h"
#include "utils/IIdentified.h"
#include "utils/UIDUtil.h"
#include "platform/core/Context.h"
#include "platform/display/Sprite.h"
#include "platform/phys/Body.h"
#include "platform/phys/World.h"

using mech::BodyUtil;
using utils::UIDUtil;
using platform::core::Context;
using platform::core::Value;
using platform::phys::Body;

namespace {
// The smallest apparatus: a display object that owns a body and is named by its ID.
class Item : public platform::display::Sprite, public utils::IIdentified {
 public:
  static std::shared_ptr<Item> create() {
    auto item = std::shared_ptr<Item>(new Item());
    item->body_ = Body::create();
    BodyUtil::setView(*item->body_, item);
    return item;
  }
  std::shared_ptr<Body> body() const override { return body_; }

 private:
  std::shared_ptr<Body> body_;
};

class BodyIdentifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Context::current().reset();
    BodyUtil::setStaticBodySource([this] { return world.staticBody(); });
  }
  void TearDown() override { Context::current().reset(); }
  platform::phys::World world;
};
}  // namespace

TEST_F(BodyIdentifierTest, ABodyIsNamedByItsViewAndFoundAgain) {
  auto item = Item::create();
  std::string uid = utils::UIDUtil::createUID(item);
  EXPECT_EQ(BodyUtil::getViewID(item->body()), uid);
  EXPECT_EQ(BodyUtil::getBodyFromID(uid), item->body());
  EXPECT_EQ(BodyUtil::getBodyFromID(Value(uid)), item->body());
  EXPECT_EQ(BodyUtil::getView(*item->body()), item);

  utils::UIDUtil::clearUID(uid);
  EXPECT_EQ(BodyUtil::getBodyFromID(uid), nullptr);
  EXPECT_EQ(BodyUtil::getBodyFromID(std::string("00000000-0000-0000-0000-000000000000")), nullptr);
  EXPECT_EQ(BodyUtil::getBodyFromID(Value(12)), nullptr);
}

TEST_F(BodyIdentifierTest, NullStandsForTheWorldsStaticBody) {
  // A joint to the world saves a null id and is restored to the world body.
  EXPECT_EQ(BodyUtil::getViewID(world.staticBody()), std::nullopt);
  EXPECT_EQ(BodyUtil::getBodyFromID(BodyUtil::getViewID(world.staticBody())), world.staticBody());
  EXPECT_EQ(BodyUtil::getBodyFromID(Value::null()), world.staticBody());
  EXPECT_EQ(BodyUtil::getBodyFromID(Value()), world.staticBody());

  // Bodies whose view is missing, gone or not identified have no id either.
  EXPECT_EQ(BodyUtil::getViewID(nullptr), std::nullopt);
  auto plain = Body::create();
  BodyUtil::setView(*plain, platform::display::Sprite::create());  // held by nobody else: gone at once
  EXPECT_EQ(BodyUtil::getViewID(plain), std::nullopt);
  auto sprite = platform::display::Sprite::create();
  BodyUtil::setView(*plain, sprite);
  EXPECT_EQ(BodyUtil::getViewID(plain), std::nullopt);

  // Without a world the static body is not there to give.
  Context::current().reset();
  EXPECT_EQ(BodyUtil::getBodyFromID(std::optional<std::string>()), nullptr);
}
