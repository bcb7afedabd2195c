/*
 * Slides between the bench screen and the schematic screen in one shared navigator. Registration
 * builds the navigator and then sends the bench notification to itself, so the first screen takes
 * the same path as later requests. Each request looks the screen up by its notification name,
 * builds the view and its mediator if the navigator lacks it, and then shows it.
 */
#include "physics/mediator/GpuMainMediator.h"

#include "physics/command/StartUpJournal.h"
#include "physics/command/loadExperimentData/BenchHistoryBinding.h"
#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/mediator/ElecSchematicMediator.h"
#include "physics/view/GpuRoot.h"
#include "physics/view/equipment/BodyView.h"
#include "platform/core/Context.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Rectangle.h"
#include "platform/mvc/Facade.h"

namespace physics {

GpuMainMediator::GpuMainMediator(std::shared_ptr<GpuRoot> view) : Mediator(NAME), view_(std::move(view)) {}

std::vector<std::string> GpuMainMediator::listNotificationInterests() const {
  return {COME_BODY_SCREEN, COME_ELEC_SCHEMATIC};
}

void GpuMainMediator::onRegister() {
  screenNavigator_ = platform::ui::ScreenNavigator::create();
  screenNavigator_->setName("screenNavigator");
  // Clips to the app's own area, so a screen sliding in or out is not drawn beyond its edges.
  screenNavigator_->setClipRect(platform::display::Rectangle{0, 0, double(AppStr::W), double(AppStr::H())});
  screenNavigator_->setTransitionDuration(kSlideSeconds);
  if (view_ && view_->contentContainer) view_->contentContainer->addChild(screenNavigator_);
  // Comes last because comeBodyScreen returns at once while there is no navigator.
  sendNotification(COME_BODY_SCREEN);
}

void GpuMainMediator::handleNotification(const platform::mvc::Notification& note) {
  if (note.getName() == COME_BODY_SCREEN)
    comeBodyScreen();
  else if (note.getName() == COME_ELEC_SCHEMATIC)
    comeElecSchematic();
}

void GpuMainMediator::comeBodyScreen() {
  if (!screenNavigator_) return;
  if (!screenNavigator_->hasScreen(COME_BODY_SCREEN)) {
    auto bench = BodyView::create(view_ ? view_->underLevelContainer : nullptr);
    screenNavigator_->addScreen(COME_BODY_SCREEN, bench);
    StartUpJournal::note("mediator", BodyMediator::NAME);
    auto benchMediator = std::make_shared<BodyMediator>(bench);
    // Bound before registration, so what the binding sets on the mediator is in place when the bus
    // first calls it.
    BenchHistoryBinding::bind(*benchMediator);
    facade().registerMediator(benchMediator);
  } else {
    // The bench comes back: its rebuild inside the show adds apparatus silently.
    temp_flag_is_qieshangcheng() = true;
    // The flag must still be true while showScreen below runs, so a timer lowers it. With no timer
    // queue nothing could lower it later, so it drops at once and the show runs without the quiet
    // period.
    if (auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>())
      timers->setTimeout(kReshowQuietMs, [] { temp_flag_is_qieshangcheng() = false; });
    else
      temp_flag_is_qieshangcheng() = false;
  }
  screenNavigator_->showScreen(COME_BODY_SCREEN);
}

void GpuMainMediator::comeElecSchematic() {
  if (!screenNavigator_) return;
  if (!screenNavigator_->hasScreen(COME_ELEC_SCHEMATIC)) {
    auto schematic = ElecSchematicView::create();
    screenNavigator_->addScreen(COME_ELEC_SCHEMATIC, schematic);
    facade().registerMediator(std::make_shared<ElecSchematicMediator>(schematic));
  }
  screenNavigator_->showScreen(COME_ELEC_SCHEMATIC);
}

namespace {
struct ReshowQuietSlot {
  bool on = false;
};
}  // namespace

bool& GpuMainMediator::temp_flag_is_qieshangcheng() {
  return platform::core::Context::current().instance<ReshowQuietSlot>().on;
}

}  // namespace physics
