/*
 * Checks the register that makes objects from a class name and a role. A class is added under one
 * role, either by its own kClassName or with a given name and factory, and create then returns a
 * new object or null. The small classes below stand in for real equipment and panels.
 */
#include <gtest/gtest.h>

#include "physics/utils/ClassRegister.h"
#include "platform/core/Context.h"

using namespace physics;

namespace {
struct Apparatus {
  virtual ~Apparatus() = default;
  virtual std::string name() const = 0;
};
struct Box : Apparatus {
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Box";
  std::string name() const override { return "box"; }
};
struct Panel {
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.property::NumPanel";
};

class ClassRegisterTest : public ::testing::Test {
 protected:
  // Resetting before and after keeps registrations from one test out of the next, which the exact
  // name lists below depend on.
  void SetUp() override { platform::core::Context::current().reset(); }
  void TearDown() override { platform::core::Context::current().reset(); }
  ClassRegister& reg() { return ClassRegister::getInstance(); }
};
}  // namespace

TEST_F(ClassRegisterTest, CreatesByNameOnlyInItsRole) {
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  ASSERT_TRUE((reg().add<Apparatus, Box>(ClassRole::Apparatus)));
  ASSERT_TRUE((reg().add<Panel, Panel>(ClassRole::PropertyPanel)));
  auto a = reg().create<Apparatus>(ClassRole::Apparatus, "cn.com.mirelo.mech.view::Box");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name(), "box");
  EXPECT_NE(a, reg().create<Apparatus>(ClassRole::Apparatus,
                                       "cn.com.mirelo.mech.view::Box"));  // a new one each time

  // A saved record naming a panel class cannot make it as an apparatus.
  EXPECT_FALSE(reg().create<Apparatus>(ClassRole::Apparatus, Panel::kClassName));
  EXPECT_FALSE(reg().create<Apparatus>(ClassRole::Apparatus, "cn.com.mirelo.mech.view::Nothing"));
  // The name is known but the role is wrong, so nothing is made.
  EXPECT_FALSE(reg().create<Apparatus>(ClassRole::SceneDataProvider, Box::kClassName));
  EXPECT_TRUE(reg().has(ClassRole::PropertyPanel, Panel::kClassName));
}

TEST_F(ClassRegisterTest, EachNameStandsForOneClass) {
  ASSERT_TRUE((reg().add<Apparatus, Box>(ClassRole::Apparatus)));
  EXPECT_TRUE((reg().add<Apparatus, Box>(ClassRole::Apparatus)));  // the same class again is fine
  // A name is unique across roles: Box already holds it as apparatus, so Panel is refused even as
  // a property panel.
  EXPECT_FALSE(
      reg().add<Panel>(ClassRole::PropertyPanel, Box::kClassName, [] { return std::make_shared<Panel>(); }));
  EXPECT_EQ(reg().names(ClassRole::Apparatus), std::vector<std::string>{Box::kClassName});
  // The refused add must leave no trace in its role.
  EXPECT_TRUE(reg().names(ClassRole::PropertyPanel).empty());
}
