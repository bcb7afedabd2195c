/*
 * Assembles a labelled switch row and reports its state. A touch on the row only sets the switch;
 * the switch's change event then drives both the row's own event and the notification, so either
 * way of flipping it reports through one path.
 */
#include "physics/base/QXLabelToggleSwitch.h"

#include "platform/display/TouchEvent.h"
#include "platform/mvc/Facade.h"
#include "platform/ui/TextFieldTextRenderer.h"

namespace physics {

using platform::display::Event;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

std::shared_ptr<QXLabelToggleSwitch> QXLabelToggleSwitch::create() {
  auto row = std::shared_ptr<QXLabelToggleSwitch>(new QXLabelToggleSwitch());
  std::weak_ptr<QXLabelToggleSwitch> weak = row;

  row->hitArea_ = platform::display::Quad::create(200, 40, 0xFF0000);
  row->hitArea_->setAlpha(0);
  row->addChild(row->hitArea_);

  platform::ui::LabelParams text;
  text.font = "";  // the device's default font
  text.size = 24;
  text.color = 0xFFFFFF;
  text.textRendererFactory = [] { return platform::ui::TextFieldTextRenderer::create(); };
  row->label_ = platform::ui::Label::create(text);
  // The label lies above the quad, so it must let touches through or a press on the text would not
  // flip the switch.
  row->label_->setTouchable(false);
  row->addChild(row->label_);

  row->switch_ = QXToggleSwitch::create();
  row->switch_->setX(130);
  row->switch_->setY(12);
  row->addChild(row->switch_);

  row->hitArea_->addEventListener(TouchEvent::TOUCH, [weak](Event& e) {
    auto self = weak.lock();
    if (self && static_cast<TouchEvent&>(e).getTouch(*self->hitArea_, TouchPhase::Began))
      self->switch_->setSelected(!self->switch_->isSelected());
  });
  row->switch_->addEventListener(Event::CHANGE, [weak](Event&) {
    auto self = weak.lock();
    if (!self) return;
    self->dispatchEventWith(Event::CHANGE);
    // The name is read at the time of the change, so it can be assigned after create() but must be
    // set before the first flip.
    platform::mvc::Facade::current().sendNotification(self->broadCastString, self->switch_->isSelected());
  });
  return row;
}

}  // namespace physics
