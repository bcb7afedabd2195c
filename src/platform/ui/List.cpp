/*
 * Keeps three things in step: the items, one renderer per item in the same order, and the selected
 * indices. New data or a new factory rebuilds the renderers, while selection changes from taps and
 * from code meet in applySelection, which cleans the indices, updates the renderers and sends the
 * event. A tap is followed from its Began phase to its Ended phase by touch id.
 */
#include "platform/ui/List.h"

#include <algorithm>

#include "platform/ui/DefaultListItemRenderer.h"
#include "platform/ui/VerticalLayout.h"

namespace platform::ui {

std::shared_ptr<List> List::create() { return std::shared_ptr<List>(new List()); }

List::List() {
  setLayout(VerticalLayout::create());
  addEventListener(display::TouchEvent::TOUCH,
                   [this](display::Event& e) { onItemTouch(static_cast<display::TouchEvent&>(e)); });
}

List::~List() {
  // Renderers are shared and can outlive the list, so their raw owner pointer is cleared.
  for (auto& r : renderers_) r->setOwner(nullptr);
}

void List::setDataProvider(std::vector<core::Body> items, bool notify) {
  items_ = std::move(items);
  rebuild();
  // Runs after the rebuild, so the new renderers also lose any marks taken from the old selection.
  // With nothing selected before, no event goes out.
  applySelection({}, notify);
}

void List::setItemRendererFactory(ItemRendererFactory factory) {
  factory_ = std::move(factory);
  // The selection survives a change of factory, since rebuild marks the new renderers from
  // selected_.
  rebuild();
}

void List::rebuild() {
  for (auto& r : renderers_) {
    r->setOwner(nullptr);
    removeItem(r.get(), true);
  }
  renderers_.clear();
  // The pointer does not own its renderer and would dangle after the clear. touchId_ stays, so a
  // touch under way is still followed to its end but selects nothing.
  touched_ = nullptr;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    std::shared_ptr<ListItemRenderer> r = factory_ ? factory_() : nullptr;
    // Covers both an unset factory and one that returns null.
    if (!r) r = DefaultListItemRenderer::create();
    r->setOwner(this);
    r->setIndex(int(i));
    r->setData(items_[i]);
    r->setSelected(std::find(selected_.begin(), selected_.end(), int(i)) != selected_.end());
    renderers_.push_back(r);
    addItem(r);
  }
  invalidate();
}

std::shared_ptr<ListItemRenderer> List::itemRenderer(int index) const {
  if (index < 0 || index >= int(renderers_.size())) return nullptr;
  return renderers_[std::size_t(index)];
}

core::Body List::selectedItem() const {
  int i = selectedIndex();
  return i >= 0 && i < int(items_.size()) ? items_[std::size_t(i)] : core::Body{};
}

void List::setSelectedIndex(int index, bool notify) {
  if (index < 0)
    applySelection({}, notify);
  else
    applySelection({index}, notify);
}

void List::setSelectedIndices(std::vector<int> indices, bool notify) {
  applySelection(std::move(indices), notify);
}

void List::applySelection(std::vector<int> indices, bool notify) {
  // Only items that exist, each once; a single-choice list keeps the first.
  std::vector<int> valid;
  // With five items, {3, 1, 3, 9} becomes {3, 1}, or {3} in a single-choice list.
  for (int i : indices)
    if (i >= 0 && i < int(items_.size()) && std::find(valid.begin(), valid.end(), i) == valid.end())
      valid.push_back(i);
  if (!multiple_ && valid.size() > 1) valid.resize(1);
  // The comparison includes order, so going from {1, 3} to {3, 1} counts as a change and is
  // announced.
  if (valid == selected_) return;
  selected_ = std::move(valid);
  for (auto& r : renderers_)
    r->setSelected(std::find(selected_.begin(), selected_.end(), r->index()) != selected_.end());
  if (notify) dispatchEventWith(display::Event::CHANGE);
}

ListItemRenderer* List::rendererOf(display::DisplayObject* object) const {
  // Climbs from the touched object towards the list. The owner test passes over a renderer that
  // belongs to another list nested inside an item.
  for (display::DisplayObject* o = object; o && o != this; o = o->parent())
    if (auto* r = dynamic_cast<ListItemRenderer*>(o); r && r->owner() == this) return r;
  return nullptr;
}

void List::onItemTouch(display::TouchEvent& e) {
  if (!isEnabled()) return;
  // A negative id means no touch is being followed; while one is, further fingers are ignored.
  if (touchId_ < 0) {
    auto t = e.getTouch(*this, display::TouchPhase::Began);
    if (!t) return;
    touchId_ = t->id();
    touched_ = rendererOf(t->target().get());
    return;
  }
  for (auto& t : e.touches()) {
    if (t->id() != touchId_ || t->phase() != display::TouchPhase::Ended) continue;
    touchId_ = -1;
    // The touch state is cleared before anything is selected, so a change listener that rebuilds
    // the list finds no touch in progress.
    ListItemRenderer* r = touched_;
    touched_ = nullptr;
    // A touch that scrolled the list, or ended off its item, is no tap.
    if (!r || !selectable_ || touchDragged() || !r->isEnabled()) return;
    display::Rectangle b = r->getBounds(nullptr);
    if (!b.contains(t->globalX(), t->globalY())) return;
    int i = r->index();
    if (multiple_) {
      // Works on a copy, because applySelection compares the result with selected_. Tapping 2 in
      // {2, 4} leaves {4}; tapping 7 then gives {4, 7}.
      std::vector<int> next = selected_;
      auto it = std::find(next.begin(), next.end(), i);
      if (it != next.end())
        next.erase(it);
      else
        next.push_back(i);
      applySelection(std::move(next), true);
    } else {
      applySelection({i}, true);
    }
    return;
  }
}

}  // namespace platform::ui
