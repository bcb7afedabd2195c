// The shell's settable hooks live in the Context: a reset leaves none of
// them set, so no test inherits another's listener or flag.

#include <gtest/gtest.h>

#include "physics/mediator/BodyMediator.h"
#include "physics/mediator/GpuMainMediator.h"
#include "physics/view/equipment/BenchScene.h"
#include "physics/view/property/MinPropertySet.h"
#include "physics/view/property/PropertySet.h"
#include "platform/core/Context.h"

TEST(ContextHooks, AResetClearsEveryHook) {
  using namespace physics;
  auto& ctx = platform::core::Context::current();
  ctx.reset();
  auto sound = [](const std::string&) {};
  PropertySet::playSound() = sound;
  MinPropertySet::playSound() = sound;
  BenchScene::playSound() = sound;
  BenchScene::catalogueName() = [](const std::string&) { return std::optional<std::string>("item"); };
  BodyMediator::standInPanel() = [] { return std::shared_ptr<IPropertySet>(); };
  GpuMainMediator::temp_flag_is_qieshangcheng() = true;

  ctx.reset();
  EXPECT_FALSE(PropertySet::playSound());
  EXPECT_FALSE(MinPropertySet::playSound());
  EXPECT_FALSE(BenchScene::playSound());
  EXPECT_FALSE(BenchScene::catalogueName());
  EXPECT_FALSE(BodyMediator::standInPanel());
  EXPECT_FALSE(GpuMainMediator::temp_flag_is_qieshangcheng());
}
