/*
 * Builds a link row from a text, a thin line under it and a touch area behind both, then ties a
 * click on the row to onClick. The callback is looked up at the moment of the click, so the owner
 * can assign it after create, and an empty one does nothing.
 */
#include "mech/bench/MechaSetLabel.h"

#include "mech/util/EventUtil.h"
#include "mech/bench/MechanicsSetStyle.h"
#include "mech/popup/PopupRowLabel.h"
#include "platform/display/Quad.h"
#include "platform/ui/Label.h"

namespace mech {

std::shared_ptr<MechaSetLabel> MechaSetLabel::create(const std::string& info) {
  auto row = std::shared_ptr<MechaSetLabel>(new MechaSetLabel());
  row->build(info);
  return row;
}

void MechaSetLabel::build(const std::string& info) {
  setName("mechaSetLabel");
  label_ = MechanicsSetStyle::label("left", MechanicsSetStyle::LINK_COLOR);
  label_->setText(info);
  // Lays the text out now, because its width and height are read just below.
  label_->validate();
  addChild(label_);
  // The underline, and an area the size of the text that takes the touch.
  const double w = label_->width(), h = label_->height();
  auto line = platform::display::Quad::create(std::max(w, 1.0), MechanicsSetStyle::UNDERLINE,
                                              MechanicsSetStyle::LINK_COLOR);
  line->setY(h);
  line->setTouchable(false);
  addChild(line);
  // Index 0 puts the area behind the text and the line; its height includes the underline.
  addChildAt(PopupRowLabel::area(w, h + MechanicsSetStyle::UNDERLINE), 0);
  std::weak_ptr<MechaSetLabel> weak = std::static_pointer_cast<MechaSetLabel>(shared_from_this());
  EventUtil::addClickTouchEvent(shared_from_this(), EventUtil::callback([weak](platform::display::TouchEvent&) {
                                  auto self = weak.lock();
                                  if (self && self->onClick) self->onClick();
                                }));
}

}  // namespace mech
