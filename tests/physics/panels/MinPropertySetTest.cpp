// The minimal panel: the bench mediator finds it by its registered name for
// an apparatus that names no panel; Delete takes the apparatus off
// with the delete sound, a second tap in the same callout removes nothing.
#include "../bench_ops/BenchOpsFixture.h"
#include "ClassTable.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/model/Locale.h"
#include "physics/view/property/MinPropertySet.h"
#include "platform/ui/Callout.h"

namespace bench_ops_test {
namespace {

using physics::AppStr;
using physics::BodyMediator;
using physics::MinPropertySet;

class MinPropertySetTest : public BenchOpsFixture {
 protected:
  void SetUp() override {
    BenchOpsFixture::SetUp();
    MinPropertySet::playSound() = [](const std::string& name) { sounds.push_back(name); };
    physics::registerCreatableClasses();
    mediator = std::make_shared<BodyMediator>(bench);
    physics::PhysicsFacade::getInstance().registerMediator(mediator);
  }
  std::shared_ptr<BodyMediator> mediator;
};

TEST_F(MinPropertySetTest, ADemonstrationGetsTheDeleteOnlyPanelWhoseTapRemovesItOnce) {
  auto panel = std::dynamic_pointer_cast<MinPropertySet>(mediator->getCustomPropertySet());
  ASSERT_TRUE(panel) << "the registered minimal panel stands under DEFAULT_PROPERTY_SET";
  auto kept = physics::BenchScene::addEquipmentShell(*bench, Item::make(), {});
  kept->setX(900);
  auto shell = physics::BenchScene::addEquipmentShell(*bench, Item::make(), {});
  shell->setX(300);
  shell->setY(300);
  physics::PhysicsFacade::getInstance().sendNotification(AppStr::SHOW_COMMON_PROPERTYSET,
                                                         platform::core::Body(shell));
  tick(0);  // the callout opens once the asking touch has passed
  ASSERT_TRUE(mediator->callout());
  EXPECT_EQ(mediator->callout()->content(), panel);
  EXPECT_EQ(panel->currentEquipmentShell(), shell);
  EXPECT_EQ(panel->deleteLabel()->text(), physics::Locale::getInstance().getProperty("delete"));
  EXPECT_DOUBLE_EQ(panel->deleteLabel()->alpha(), MinPropertySet::kLabelAlpha);
  EXPECT_EQ(panel->bgH(), 0);

  sounds.clear();
  panel->deleteApparatus();
  EXPECT_EQ(shell->parent(), nullptr);
  EXPECT_EQ(shellCount(), 1u);
  EXPECT_FALSE(panel->currentEquipmentShell());
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), "delete_sound");

  sounds.clear();
  panel->deleteApparatus();  // a second tap in the same callout
  EXPECT_EQ(shellCount(), 1u);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(MinPropertySetTest, ATapOnDeleteRemovesTheApparatusAndItsCalloutThatStoodWhereItOpened) {
  auto panel = std::dynamic_pointer_cast<MinPropertySet>(mediator->getCustomPropertySet());
  ASSERT_TRUE(panel);
  auto shell = physics::BenchScene::addEquipmentShell(*bench, Item::make(), {});
  shell->setX(300);
  shell->setY(400);
  physics::PhysicsFacade::getInstance().sendNotification(AppStr::SHOW_COMMON_PROPERTYSET,
                                                         platform::core::Body(shell));
  tick(0);  // the callout opens once the asking touch has passed
  auto callout = mediator->callout();
  ASSERT_TRUE(callout);
  stage->advanceTime(16);
  const double calloutX = callout->x(), calloutY = callout->y();

  // The apparatus slides away (a body moving in the running world): the callout stays put.
  shell->setX(700);
  for (int i = 0; i < 3; ++i) stage->advanceTime(16);
  EXPECT_DOUBLE_EQ(callout->x(), calloutX);
  EXPECT_DOUBLE_EQ(callout->y(), calloutY);

  const auto bounds = panel->deleteLabel()->getBounds(stage.get());
  sounds.clear();
  tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
  EXPECT_EQ(shell->parent(), nullptr) << "the tap on Delete takes the apparatus off the bench";
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), "delete_sound");
  EXPECT_FALSE(callout->isOpen()) << "the callout goes with its apparatus";
}

}  // namespace
}  // namespace bench_ops_test
