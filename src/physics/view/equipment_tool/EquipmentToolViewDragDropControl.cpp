/*
 * Turns touches on the under level into slides of the panel. The start of a touch decides in
 * onTouch() whether it may slide the panel at all; its later moves are measured step by step until
 * one is level enough to show or hide it. Both the swipe and the panel's own calls end in
 * showToolScrollContainer() or hideToolScrollContainer(), which change the flag first and then let
 * slideTo() move the panel.
 */
#include "physics/view/equipment_tool/EquipmentToolViewDragDropControl.h"

#include <algorithm>
#include <cmath>

#include "physics/data/AppStr.h"
#include "physics/view/equipment_tool/EquipmentToolView.h"
#include "platform/display/Juggler.h"
#include "platform/display/TouchEvent.h"

namespace physics {

using platform::display::Juggler;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {
constexpr double kPi = 3.14159265358979323846;

// Compares with a small tolerance, because bounds converted between coordinate systems rarely
// match to the last bit.
bool sameBounds(const platform::display::Rectangle& a, const platform::display::Rectangle& b) {
  return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6 && std::abs(a.width - b.width) < 1e-6 &&
         std::abs(a.height - b.height) < 1e-6;
}
}  // namespace

// Keeps weak references, since the panel owns this control. With a null layer the panel is still
// remembered, so show and hide work without swiping.
void EquipmentToolViewDragDropControl::addDragDrop(
    const std::shared_ptr<EquipmentToolView>& panel,
    const std::shared_ptr<platform::display::DisplayObjectContainer>& underLevel) {
  panel_ = panel;
  layer_ = underLevel;
  if (!underLevel) return;
  std::weak_ptr<EquipmentToolViewDragDropControl> weak = shared_from_this();
  underLevel->addEventListener(TouchEvent::TOUCH, [weak](platform::display::Event& e) {
    if (auto self = weak.lock()) self->onTouch(static_cast<TouchEvent&>(e));
  });
}

void EquipmentToolViewDragDropControl::onTouch(TouchEvent& e) {
  auto layer = layer_.lock();
  auto panel = panel_.lock();
  if (!layer || !panel) return;
  // A new touch resets all swipe state, and from here on only the finger with this id is followed.
  if (auto t = e.getTouch(*layer, TouchPhase::Began)) {
    touchId_ = t->id();
    slid_ = false;
    reference_ = t->getLocation(*layer);
    toolBoxAllowHide = false;
    auto target = t->target();
    // The layer's bounds as far as they lie on the stage: a panel slid out
    // past the right edge must not make the empty bench smaller than the layer.
    auto bounds = layer->getBounds(layer.get());
    // The stage's corner in layer coordinates. If a hidden panel stretches the layer to 2048 + 474
    // = 2522, the right edge is cut back to 2048.
    auto stage = layer->globalToLocal({0, 0});
    const double left = std::max(bounds.x, stage.x), topY = std::max(bounds.y, stage.y);
    const double right = std::min(bounds.x + bounds.width, stage.x + AppStr::W);
    const double bottom = std::min(bounds.y + bounds.height, stage.y + AppStr::H());
    const platform::display::Rectangle visible{left, topY, right - left, bottom - topY};
    if (target && sameBounds(target->getBounds(layer.get()), visible)) toolBoxAllowHide = true;
    // The background is a nine-slice picture: its pieces are what the finger hits.
    for (auto* o = target.get(); o && o != layer.get() && !toolBoxAllowHide; o = o->parent())
      if (o->name() == EquipmentToolView::BG_NAME) toolBoxAllowHide = true;
    return;
  }
  auto t = e.getTouch(*layer, TouchPhase::Moved, touchId_);
  if (!t || !toolBoxAllowHide) return;
  auto p = t->getLocation(*layer);
  // Steps left of the shown panel's area, or after this touch has already caused a slide, are
  // ignored and do not move the reference point.
  if (p.x < AppStr::W - panel->width() || slid_) return;
  // The absolute angle runs from 0 (right) to 180 (left). A step of (10, 2) is about 11° and
  // hides; (-10, 2) is about 169° and shows; (10, 10) is 45° and does neither.
  const double angle = std::abs(std::atan2(p.y - reference_.y, p.x - reference_.x) * 180 / kPi);
  if (angle < kSwipeDegrees) {
    hideToolScrollContainer();
    slid_ = true;
  } else if (angle > 180 - kSwipeDegrees) {
    showToolScrollContainer();
    slid_ = true;
  }
  // The next step is measured from here, so a finger that first moves steeply can still swipe
  // later in the same touch.
  reference_ = p;
}

void EquipmentToolViewDragDropControl::slideTo(double x, bool hiddenAtEnd) {
  auto panel = panel_.lock();
  if (!panel) return;
  // Removes the slide under way, so that two tweens do not pull x in different directions.
  if (tween_) Juggler::instance().remove(tween_.get());
  tween_ = platform::display::Tween::create(panel, kSlideSeconds);
  tween_->animate("x", x);
  // The tween stays stored in this control after it ends, and the panel owns the control, so its
  // callback must not own the panel.
  std::weak_ptr<EquipmentToolView> weak = panel;
  if (hiddenAtEnd)
    tween_->onComplete([weak] {
      if (auto p = weak.lock()) p->hideBtnShow(2);
    });
  Juggler::instance().add(tween_);
}

// The button changes to the shown form as the slide begins; on hiding it changes only when the
// slide is over. A repeated call returns early and does not restart the slide.
void EquipmentToolViewDragDropControl::showToolScrollContainer() {
  if (toolScrollContainerIsShow) return;
  toolScrollContainerIsShow = true;
  if (auto panel = panel_.lock()) panel->hideBtnShow(1);
  slideTo(AppStr::W - EquipmentToolView::WIDTH, false);
}

void EquipmentToolViewDragDropControl::hideToolScrollContainer() {
  if (!toolScrollContainerIsShow) return;
  toolScrollContainerIsShow = false;
  slideTo(AppStr::W, true);
}

}  // namespace physics
