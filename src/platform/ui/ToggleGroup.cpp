/*
 * Keeps a set of toggle buttons exclusive by listening to each member's CHANGE event. A member
 * that changes by itself reaches onItemChange(), which settles the new index and hands it to
 * select(). That writes the state of all members and then sends the group's own CHANGE if the
 * index moved.
 */
#include "platform/ui/ToggleGroup.h"

namespace platform::ui {

ToggleGroup::~ToggleGroup() {
  // The listeners capture a bare `this`, and a button may outlive the group, so they must go
  // first.
  for (auto& m : items_) m.button->removeEventListener(display::Event::CHANGE, m.listener);
}

void ToggleGroup::addItem(const std::shared_ptr<ToggleButton>& item) {
  if (!item || getItemIndex(item.get()) >= 0) return;
  ToggleButton* raw = item.get();
  // The listener holds a raw pointer, since a shared one stored inside the button would keep the
  // button alive forever.
  auto id =
      item->addEventListener(display::Event::CHANGE, [this, raw](display::Event&) { onItemChange(raw); });
  items_.push_back({item, id});
  int index = int(items_.size()) - 1;
  // A member that comes selected takes the selection; otherwise it joins
  // deselected (the first one selected when a selection is required).
  if (item->isSelected() || (required_ && selected_ < 0))
    select(index);
  else
    select(selected_);
}

void ToggleGroup::removeItem(ToggleButton* item) {
  int index = getItemIndex(item);
  if (index < 0) return;
  items_[std::size_t(index)].button->removeEventListener(display::Event::CHANGE,
                                                         items_[std::size_t(index)].listener);
  items_.erase(items_.begin() + index);
  if (selected_ == index) {
    // The selection goes to the first member when one is required.
    selected_ = -1;
    // With selected_ already at -1, select(0) counts as a change even when the removed member was
    // itself at index 0.
    if (required_ && !items_.empty())
      select(0);
    else
      dispatchEventWith(display::Event::CHANGE);
  } else if (selected_ > index) {
    // The same member stays selected; only its position moved.
    --selected_;
    dispatchEventWith(display::Event::CHANGE);
  }
}

void ToggleGroup::removeAllItems() {
  for (auto& m : items_) m.button->removeEventListener(display::Event::CHANGE, m.listener);
  items_.clear();
  if (selected_ < 0) return;
  selected_ = -1;
  dispatchEventWith(display::Event::CHANGE);
}

std::shared_ptr<ToggleButton> ToggleGroup::getItemAt(int index) const {
  if (index < 0 || index >= int(items_.size())) return nullptr;
  return items_[std::size_t(index)].button;
}

int ToggleGroup::getItemIndex(const ToggleButton* item) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].button.get() == item) return int(i);
  return -1;
}

void ToggleGroup::setSelectedIndex(int index) {
  if (index < -1 || index >= int(items_.size())) return;
  if (index == -1 && required_ && !items_.empty()) return;
  select(index);
}

void ToggleGroup::setIsSelectionRequired(bool on) {
  required_ = on;
  if (required_ && selected_ < 0 && !items_.empty()) select(0);
}

void ToggleGroup::select(int index) {
  bool changed = index != selected_;
  selected_ = index;
  // setSelected() sends CHANGE from each button that flips; the flag makes onItemChange() ignore
  // these echoes, which would otherwise call select() again midway through the loop.
  updating_ = true;
  for (std::size_t i = 0; i < items_.size(); ++i) items_[i].button->setSelected(int(i) == index);
  updating_ = false;
  if (changed) dispatchEventWith(display::Event::CHANGE);
}

void ToggleGroup::onItemChange(ToggleButton* item) {
  if (updating_) return;
  int index = getItemIndex(item);
  if (index < 0) return;
  if (item->isSelected()) {
    // If member 2 is tapped while 0 is selected, this turns 0 off and the group sends one CHANGE.
    select(index);
  } else if (index == selected_) {
    // The selected member was turned off by itself.
    if (required_)
      select(index);
    else
      select(-1);
  }
}

}  // namespace platform::ui
