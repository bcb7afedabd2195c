/*
 * Runs the layout when something it depends on has changed. Every validation compares a fresh
 * signature of the layout revision and child sizes with the one stored after the last draw, so
 * children need not report their changes.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

namespace platform::ui {

std::vector<double> LayoutGroup::signature() {
  std::vector<double> s;
  s.reserve(children().size() * 2 + 1);
  // Revisions start at 0, so -1 cannot be mistaken for one.
  s.push_back(layout_ ? double(layout_->revision()) : -1);
  for (const auto& c : children()) {
    if (auto* control = dynamic_cast<Control*>(c.get())) control->validate();
    display::Rectangle b = c->getBounds(c->parent());
    s.push_back(b.width);
    s.push_back(b.height);
  }
  return s;
}

void LayoutGroup::validate() {
  if (!isInvalid() && signature() != seen_) invalidate();
  Control::validate();
}

void LayoutGroup::draw() {
  std::vector<display::DisplayObject*> items;
  for (const auto& c : children()) items.push_back(c.get());
  if (layout_) {
    content_ = layout_->layout(items, explicitWidth(), explicitHeight());
  } else {
    double w = 0, h = 0;
    for (auto* item : items) {
      display::Rectangle b = item->getBounds(this);
      w = std::max(w, b.right());
      h = std::max(h, b.bottom());
    }
    content_ = {w, h};
  }
  setActualSize(content_.contentWidth, content_.contentHeight);
  // Taken after the layout has run, so sizes that it set itself do not count as a change next
  // time.
  seen_ = signature();
}

}  // namespace platform::ui
