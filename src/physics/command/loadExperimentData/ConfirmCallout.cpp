/*
 * Puts a labelled button into a callout and ties the two together through events: the button's
 * trigger runs the action and closes the callout, and the callout's close event disposes the
 * button. Each listener reaches the other object through a weak pointer, because strong ones would
 * form a cycle that keeps both alive.
 */
#include "physics/command/loadExperimentData/ConfirmCallout.h"

#include "physics/base/BaseButton.h"
#include "physics/model/Locale.h"
#include "platform/display/Event.h"
#include "platform/ui/Callout.h"

namespace physics {

std::shared_ptr<platform::ui::Callout> ConfirmCallout::show(
    const std::string& languageKey, const std::shared_ptr<platform::display::DisplayObject>& origin,
    std::function<void()> onPress) {
  if (!origin) return nullptr;
  auto button = BaseButton::create();
  button->setLabel(Locale::getInstance().getProperty(languageKey));
  button->textFormat()->setSize(kFontSize);
  auto callout = platform::ui::Callout::show(button, origin);
  if (!callout) return nullptr;
  callout->setSize(kSize, kSize);
  std::weak_ptr<platform::ui::Callout> weak = callout;
  std::weak_ptr<BaseButton> weakButton = button;
  callout->addEventListener(platform::ui::Callout::CLOSE, [weakButton](platform::display::Event&) {
    if (auto b = weakButton.lock()) b->dispose();
  });
  button->addEventListener(platform::display::Event::TRIGGERED,
                           [weak, onPress = std::move(onPress)](platform::display::Event&) {
                             // The action runs before the close, since closing disposes the button
                             // and this lambda is one of that button's own listeners.
                             if (onPress) onPress();
                             if (auto c = weak.lock()) c->close();
                           });
  return callout;
}

}  // namespace physics
