// The shell's settable hooks live in the Context: a reset leaves none of
// them set, so no test inherits another's listener or flag.

#include <gtest/gtest.h>

#include <functional>

#include "physics/data/AppStr.h"
#include "physics/event/CommonEvent.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/mediator/GpuMainMediator.h"
#include "physics/utils/OS.h"
#include "physics/view/equipment/BenchScene.h"
#include "physics/view/property/MinPropertySet.h"
#include "physics/view/property/PropertySet.h"
#include "platform/core/Context.h"
#include "platform/core/Settings.h"
#include "platform/display/NativeStage.h"
#include "platform/display/Stage.h"
#include "platform/display/Transitions.h"

TEST(ContextHooks, AResetClearsEveryHook) {
  using namespace physics;
  // This reference is taken once and used again after the reset, so the test relies on reset()
  // emptying the current Context in place.
  auto& ctx = platform::core::Context::current();
  ctx.reset();
  auto sound = [](const std::string&) {};
  PropertySet::playSound() = sound;
  MinPropertySet::playSound() = sound;
  BenchScene::playSound() = sound;
  BenchScene::catalogueName() = [](const std::string&) { return std::optional<std::string>("item"); };
  BodyMediator::standInPanel() = [] { return std::shared_ptr<IPropertySet>(); };
  // The hooks above hold callables and this one a plain bool. EXPECT_FALSE below reads both kinds,
  // since a callable with nothing set converts to false.
  GpuMainMediator::temp_flag_is_qieshangcheng() = true;

  ctx.reset();
  EXPECT_FALSE(PropertySet::playSound());
  EXPECT_FALSE(MinPropertySet::playSound());
  EXPECT_FALSE(BenchScene::playSound());
  EXPECT_FALSE(BenchScene::catalogueName());
  EXPECT_FALSE(BodyMediator::standInPanel());
  EXPECT_FALSE(GpuMainMediator::temp_flag_is_qieshangcheng());
}

// The values the program changes as it runs live in the Context too: each is
// set, the Context reset, and read back at its start value.
TEST(ContextHooks, AResetPutsEveryRunningValueBack) {
  using namespace physics;
  using platform::display::Transitions;
  auto& ctx = platform::core::Context::current();
  // `set` moves one value off its start and `atStart` tells whether it reads as the start value
  // again; `name` only labels the failure messages.
  struct Case {
    const char* name;
    std::function<void()> set;
    std::function<bool()> atStart;
  };
  // Both stages are made before the table because two of its lambdas capture them by reference and
  // store raw pointers to them. They have to outlive the loop that runs those lambdas.
  auto stage = platform::display::Stage::create(2048, 1536);
  platform::display::NativeStage native;
  const Case cases[] = {
      {"AppStr::H", [] { AppStr::H() = 900; }, [] { return AppStr::H() == 1536; }},
      {"AppStr::HEADER_VIEW_HEIGHT", [] { AppStr::HEADER_VIEW_HEIGHT() = 80; },
       [] { return AppStr::HEADER_VIEW_HEIGHT() == 112; }},
      {"AppStr::NOTE_FONT_NAME", [] { AppStr::NOTE_FONT_NAME() = "NoteFont"; },
       [] { return AppStr::NOTE_FONT_NAME().empty(); }},
      {"AppStr::IS_LOGIN_BY_OTHER", [] { AppStr::IS_LOGIN_BY_OTHER() = true; },
       [] { return !AppStr::IS_LOGIN_BY_OTHER(); }},
      {"AppStr::threeLoginObj",
       [] {
         AppStr::threeLoginObj()["isLogin"] = true;
         AppStr::threeLoginObj()["showLoading"] = true;
       },
       [] {
         return !AppStr::threeLoginObj()["isLogin"].toBool() &&
                !AppStr::threeLoginObj()["showLoading"].toBool();
       }},
      {"AppStr::gpuStage", [&] { AppStr::gpuStage() = stage.get(); },
       [] { return AppStr::gpuStage() == nullptr; }},
      {"AppStr::nativeStage", [&] { AppStr::nativeStage() = &native; },
       [] { return AppStr::nativeStage() == nullptr; }},
      // The id is found once and kept: a reset forgets it with the setting.
      {"OS::osType",
       [] {
         // The order matters: the setting is changed, the kept id is forgotten, and the call to
         // osType() then finds and keeps "android". Without that last call no id would be kept,
         // and the case would not show that a reset forgets one.
         platform::core::Settings::instance().set("os", "android");
         OS::reset();
         (void)OS::osType();
       },
       [] { return OS::osType() == OS::LINUX; }},
      {"CommonEvent::CLICK_BLANK_AREA", [] { CommonEvent::CLICK_BLANK_AREA() = "other"; },
       [] { return CommonEvent::CLICK_BLANK_AREA() == "clickBlankArea"; }},
      {"ThermalTextureStr::HOSE_NODE", [] { ThermalTextureStr::HOSE_NODE() = "other"; },
       [] { return ThermalTextureStr::HOSE_NODE() == "hoseNode"; }},
      {"Transitions::registerCurve",
       [] {
         // One curve takes the place of an existing name and one adds a new name. While set,
         // "linear" gives 0.5 for 0.25; after a reset it must give 0.25 again and "stepUp" must be
         // gone.
         Transitions::registerCurve("linear", [](double) { return 0.5; });
         Transitions::registerCurve("stepUp", [](double r) { return r < 1 ? 0.0 : 1.0; });
       },
       [] { return Transitions::get("linear")(0.25) == 0.25 && !Transitions::has("stepUp"); }},
  };
  for (const Case& c : cases) {
    ctx.reset();
    // Stops the whole test, since a value that is wrong before it is set makes the later checks of
    // its case meaningless.
    ASSERT_TRUE(c.atStart()) << c.name << " before it is set";
    c.set();
    // Guards against an empty case: if set() left the value at its start, the check after the
    // reset would pass and prove nothing.
    EXPECT_FALSE(c.atStart()) << c.name << " was not changed by the test";
    ctx.reset();
    EXPECT_TRUE(c.atStart()) << c.name << " survived a reset";
  }
  // The last atStart() read its values after the loop's last reset, so the Context is cleared once
  // more for the next test.
  ctx.reset();
}
