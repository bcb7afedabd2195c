/*
 * Shows a single Delete label and removes the bound apparatus when a touch ends on it. The touch
 * listener calls deleteApparatus(), which unbinds the shell, plays a sound and sends the delete
 * notification. The sound goes through a replaceable hook kept in the Context, with the resource
 * manager as the fallback.
 */
#include "physics/view/property/MinPropertySet.h"

#include "physics/data/AppStr.h"
#include "physics/data/EquipmentDeleteStr.h"
#include "physics/manager/RManager.h"
#include "physics/media/QXSound.h"
#include "physics/media/SoundStr.h"
#include "physics/model/Locale.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/core/Context.h"
#include "platform/display/TouchEvent.h"
#include "platform/mvc/Facade.h"
#include "platform/ui/HorizontalLayout.h"

namespace physics {

std::shared_ptr<MinPropertySet> MinPropertySet::create() {
  auto panel = std::shared_ptr<MinPropertySet>(new MinPropertySet());
  panel->build();
  return panel;
}

void MinPropertySet::build() {
  setName("minPropertySet");
  auto layout = platform::ui::HorizontalLayout::create();
  layout->setGap(kGap);
  layout->setPadding(kPadding);
  setLayout(layout);

  platform::ui::LabelParams params;
  params.font = "微软雅黑";
  params.size = kFontSize;
  params.color = 0xFFFFFF;
  delete_ = platform::ui::Label::create(params);
  delete_->setText(Locale::getInstance().getProperty("delete"));
  delete_->setAlpha(kLabelAlpha);
  delete_->setTouchable(true);  // labels ignore touches by default; this one is the button
  // The panel owns the label and the label owns this listener, so a strong pointer here would form
  // a cycle and keep the panel alive.
  std::weak_ptr<MinPropertySet> weak = std::static_pointer_cast<MinPropertySet>(shared_from_this());
  delete_->addEventListener(platform::display::TouchEvent::TOUCH, [weak](platform::display::Event& e) {
    auto self = weak.lock();
    auto* touchEvent = dynamic_cast<platform::display::TouchEvent*>(&e);
    if (!self || !touchEvent) return;
    if (touchEvent->getTouch(*self->delete_, platform::display::TouchPhase::Ended)) self->deleteApparatus();
  });
  addItem(delete_);
}

void MinPropertySet::deleteApparatus() {
  auto shell = shell_.lock();
  // Unbinding before the notification means a call made while it is being handled finds no shell.
  // The local pointer keeps the shell alive until the send is over.
  shell_.reset();
  // Leaves before the sound, so a repeated tap is silent too.
  if (!shell) return;
  if (auto& hook = playSound())
    hook(SoundStr::DELETE_SOUND);
  else if (auto sound = RManager::getInstance().getSound(SoundStr::DELETE_SOUND))
    sound->play();
  platform::mvc::Facade::current().sendNotification(
      AppStr::DEL_ONE_EQUIPMENT,
      platform::core::Body(std::static_pointer_cast<platform::display::DisplayObject>(shell)),
      EquipmentDeleteStr::SAVE_DATA_AFTER_DELETE);  // one undo step; the sound played above
}

namespace {
// A type of its own gives this hook its own slot in the Context, which finds instances by type.
struct MinPropertySetSound {
  std::function<void(const std::string&)> play;
};
}  // namespace

// Returns the slot itself by reference, so a caller can assign a function to it.
std::function<void(const std::string&)>& MinPropertySet::playSound() {
  return platform::core::Context::current().instance<MinPropertySetSound>().play;
}

}  // namespace physics
