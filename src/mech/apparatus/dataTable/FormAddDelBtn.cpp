/*
 * Creates the menu's three text items once and afterwards only rearranges them. The setType method
 * picks which items go into the item layer, gives each an equal slot of the width and redraws the
 * separators between the slots. An item's touch handler recolours it and dispatches the event name
 * tied to that item from the menu itself, so listeners attach to the menu and not to the items.
 */
#include "mech/apparatus/dataTable/FormAddDelBtn.h"

#include "physics/model/Locale.h"
#include "platform/display/TouchEvent.h"

namespace mech {

using platform::display::Event;
using platform::display::TextField;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

std::shared_ptr<FormAddDelBtn> FormAddDelBtn::create(std::shared_ptr<platform::display::DisplayObject> background,
                                                     std::shared_ptr<platform::display::DisplayObject>) {
  auto menu = std::shared_ptr<FormAddDelBtn>(new FormAddDelBtn());
  menu->build(std::move(background));
  return menu;
}

void FormAddDelBtn::build(std::shared_ptr<platform::display::DisplayObject> background) {
  double height = kItemHeight;
  if (background) {
    width_ = background->width();
    height = background->height();
    addChild(background);
  }
  setPivotX(width_ / 2);
  setPivotY(height);
  lines_ = platform::display::Canvas::create();
  lines_->setTouchable(false);
  addChild(lines_);
  itemLayer_ = platform::display::Sprite::create();
  addChild(itemLayer_);

  const std::pair<const char*, const char*> entries[] = {
      {"form_title", TITLE}, {"form_insert", ADD}, {"form_delete", DELETE}};
  for (auto [key, event] : entries) {
    auto item = TextField::create(kItemWidth, kItemHeight, physics::Locale::getInstance().getProperty(key));
    item->setFontSize(kTextSize);
    item->setColor(kTextColour);
    item->setPivotX(kItemWidth / 2);
    // The handler is stored in the item itself, so it holds a plain pointer; a shared_ptr here
    // would make the item own itself.
    TextField* raw = item.get();
    const std::string name = event;
    item->addEventListener(TouchEvent::TOUCH, [this, raw, name](Event& e) {
      auto* te = dynamic_cast<TouchEvent*>(&e);
      if (!te) return;
      if (te->getTouch(*raw, TouchPhase::Began)) raw->setColor(kPressedColour);
      if (te->getTouch(*raw, TouchPhase::Ended)) {
        raw->setColor(kTextColour);
        dispatchEventWith(name);
      }
    });
    items_.push_back(item);
  }
  // Must follow the loop, because setType indexes items_.
  setType(type_);
}

void FormAddDelBtn::setType(int type) {
  type_ = type;
  shown_.clear();
  // Positions follow the entries table in build: 0 title, 1 insert, 2 delete.
  if (type == 0)
    shown_ = {items_[1], items_[2]};
  else
    shown_ = items_;
  itemLayer_->removeChildren();
  auto& g = lines_->graphics();
  g.clear();
  // For a width of 180, three items get slots of 60 with centres at 30, 90 and 150; two get slots
  // of 90 with centres at 45 and 135.
  const double slot = width_ / double(shown_.size());
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    shown_[i]->setX(double(i) * slot + slot / 2);
    itemLayer_->addChild(shown_[i]);
    if (i > 0) {
      g.lineStyle(2, kSeparator);
      g.moveTo(double(i) * slot, 2);
      g.lineTo(double(i) * slot, 49);
    }
  }
}

}  // namespace mech
