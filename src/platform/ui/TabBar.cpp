/*
 * Builds one toggle button per data item, puts the buttons in a ToggleGroup and sets them side by
 * side in draw(). Selection lives in the group; its CHANGE is passed on as the bar's own when the
 * index differs from lastReported_. While rebuild() empties and refills the group, rebuilding_
 * mutes that path, and rebuild() itself compares the index at the end.
 */
#include "platform/ui/TabBar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ButtonGroup.h"

namespace platform::ui {

std::shared_ptr<TabBar> TabBar::create() { return std::shared_ptr<TabBar>(new TabBar()); }

TabBar::TabBar() : group_(ToggleGroup::create()) {
  group_->addEventListener(display::Event::CHANGE, [this](display::Event&) {
    if (rebuilding_ || group_->selectedIndex() == lastReported_) return;
    // Stored before the dispatch, so a listener that selects another tab is compared with the
    // index being reported now.
    lastReported_ = group_->selectedIndex();
    dispatchEventWith(display::Event::CHANGE);
  });
}

core::Body TabBar::selectedItem() const {
  int i = selectedIndex();
  return i >= 0 && i < int(items_.size()) ? items_[std::size_t(i)] : core::Body{};
}

void TabBar::setDataProvider(std::vector<core::Body> items) {
  items_ = std::move(items);
  rebuild();
}

void TabBar::rebuild() {
  // The old index is put back below only if the new items still reach that far.
  int keep = lastReported_;
  rebuilding_ = true;
  group_->removeAllItems();
  for (auto& t : tabs_) t->removeFromParent(true);
  tabs_.clear();
  std::size_t n = items_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const TabFactory* f = &tabFactory_;
    if (i == 0 && firstFactory_)
      f = &firstFactory_;
    else if (i + 1 == n && n > 1 && lastFactory_)
      f = &lastFactory_;
    std::shared_ptr<ToggleButton> tab = *f ? (*f)() : nullptr;
    if (!tab) tab = ToggleButton::create();
    if (initializer_)
      initializer_(*tab, items_[i]);
    else
      tab->setLabel(ButtonGroup::labelOf(items_[i]));
    tab->setSelected(false);
    tabs_.push_back(tab);
    addChild(tab);
    group_->addItem(tab);
  }
  if (keep >= 0 && keep < int(n)) group_->setSelectedIndex(keep);
  rebuilding_ = false;
  // The bar reports where the selection ends up, once.
  if (group_->selectedIndex() != lastReported_) {
    lastReported_ = group_->selectedIndex();
    dispatchEventWith(display::Event::CHANGE);
  }
  invalidate();
}

void TabBar::draw() {
  std::size_t n = tabs_.size();
  double share = NAN;
  // The gaps come off first: width 310, four tabs and gap 10 give (310 - 30) / 4 = 70 each.
  if (!std::isnan(explicitWidth()) && n > 0) share = (explicitWidth() - gap_ * double(n - 1)) / double(n);
  double x = 0, h = 0;
  for (auto& t : tabs_) {
    if (!std::isnan(share)) t->setWidth(share);
    t->validate();
    t->setX(x);
    t->setY(0);
    x += t->width() + gap_;
    h = std::max(h, t->height());
  }
  // The loop adds a gap after the last tab too; it is taken off here.
  setActualSize(n > 0 ? x - gap_ : 0, h);
}

}  // namespace platform::ui
