/*
 * A touch on the button sets its state, the state picks a skin and an icon, and the next layout
 * pass places them with the label and works out the size. Setters only store values and
 * invalidate; draw does the work when validate runs, which render forces before drawing. One touch
 * id is followed from began to ended, and an end over the button calls trigger. Skins are
 * stretched to the button, so their sizes from before the first stretch are kept by object pointer
 * for later passes.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/display/Painter.h"
#include "platform/display/Stage.h"

namespace platform::ui {

using display::DisplayObject;
using display::TouchEvent;
using display::TouchPhase;

std::shared_ptr<Button> Button::create(const ButtonParams& params) {
  return std::shared_ptr<Button>(new Button(params));
}

Button::Button(const ButtonParams& p)
    : format_(p.makeFormat()),
      labelFactory_(p.labelFactory),
      iconPosition_(p.iconPosition),
      hAlign_(p.horizontalAlign),
      vAlign_(p.verticalAlign),
      gap_(p.gap),
      labelOffsetX_(p.labelOffsetX),
      labelOffsetY_(p.labelOffsetY),
      iconOffsetX_(p.iconOffsetX),
      iconOffsetY_(p.iconOffsetY),
      scaleWhenDown_(p.scaleWhenDown),
      padding_{p.paddingTop, p.paddingRight, p.paddingBottom, p.paddingLeft} {
  // The order is the slot numbering: up 0, down 1, hover 2, disabled 3, default 4, then the same
  // five for the selected look from 5 on. pick computes indexes from it, so the rows must stay in
  // step with State and the slot constants.
  const Skins::Factory* skins[kSlots] = {&p.upSkin,
                                         &p.downSkin,
                                         &p.hoverSkin,
                                         &p.disabledSkin,
                                         &p.defaultSkin,
                                         &p.selectedUpSkin,
                                         &p.selectedDownSkin,
                                         &p.selectedHoverSkin,
                                         &p.selectedDisabledSkin,
                                         &p.defaultSelectedSkin};
  const Skins::Factory* icons[kSlots] = {&p.upIcon,
                                         &p.downIcon,
                                         &p.hoverIcon,
                                         &p.disabledIcon,
                                         &p.defaultIcon,
                                         &p.selectedUpIcon,
                                         &p.selectedDownIcon,
                                         &p.selectedHoverIcon,
                                         &p.selectedDisabledIcon,
                                         &p.defaultSelectedIcon};
  for (int i = 0; i < kSlots; ++i) {
    slots_[kSkin][i] = Skins::make(*skins[i]);
    slots_[kIcon][i] = Skins::make(*icons[i]);
  }
  // The listener belongs to this object's own dispatcher, so `this` outlives it.
  addEventListener(TouchEvent::TOUCH, [this](display::Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
  // Taken off the stage mid-touch (a popup closed by its own button): shown up when it comes back.
  addEventListener(display::Event::REMOVED_FROM_STAGE, [this](display::Event&) {
    // An id left behind would make onTouch wait for that old touch and ignore new ones.
    touchId_ = -1;
    setState(State::Up);
  });
}

Button::~Button() = default;

void Button::setLabel(std::string text) {
  if (text == label_) return;
  label_ = std::move(text);
  invalidate();
}

void Button::setTextFormat(std::shared_ptr<TextFormat> f) {
  format_ = f ? std::move(f) : TextFormat::create();
  invalidate();
}

// The base flag must change first, because setState reads isEnabled() and would turn Up back into
// Disabled.
void Button::setEnabled(bool on) {
  Control::setEnabled(on);
  if (!on) touchId_ = -1;
  setState(on ? State::Up : State::Disabled);
}

void Button::setSlot(int kind, int slot, std::shared_ptr<DisplayObject> o) {
  // Forget the size of an object no slot holds any more.
  if (auto& old = slots_[kind][slot]; old && old != o) {
    // One object may fill several slots, so its size is dropped only when the last of them lets
    // go. The map is keyed by raw pointer: a stale entry could be taken for a new object at the
    // same address.
    bool held = false;
    for (auto& k : slots_)
      for (auto& other : k)
        if (&other != &old && other == old) held = true;
    if (!held) naturalSize_.erase(old.get());
  }
  slots_[kind][slot] = std::move(o);
  invalidate();
}

void Button::setState(State s) {
  if (!isEnabled()) s = State::Disabled;
  if (s == state_) return;
  state_ = s;
  invalidate();
}

// With the selected look, Down (1) tries slot 6, then the selected default 9, then falls through
// to the plain slot 1 and last the default 4. The result is null when all of these are empty.
std::shared_ptr<DisplayObject> Button::pick(int kind) const {
  const auto& slots = slots_[kind];
  int st = int(state_);
  if (showsSelected()) {
    if (slots[kSelected + st]) return slots[kSelected + st];
    if (slots[kSelected + kDefault]) return slots[kSelected + kDefault];
  }
  return slots[st] ? slots[st] : slots[kDefault];
}

void Button::validate() {
  // The format is shared and can be edited without calling any setter here, so the renderer is
  // asked before each validation.
  if (renderer_ && renderer_->formatChanged()) invalidate();
  Control::validate();
}

void Button::draw() {
  // Show this state's skin (at the bottom) and icon, keeping the others aside.
  auto skin = pick(kSkin), icon = pick(kIcon);
  if (skin != shownSkin_) {
    if (shownSkin_ && shownSkin_->parent() == this) removeChild(shownSkin_.get());
    shownSkin_ = skin;
    if (skin) {
      // Measured once, before the stretching below changes width and height. Measuring again later
      // would give the button's own size as the minimum, and it could not shrink.
      if (!naturalSize_.count(skin.get())) naturalSize_[skin.get()] = {skin->width(), skin->height()};
      addChildAt(skin, 0);
    }
  }
  if (icon != shownIcon_) {
    if (shownIcon_ && shownIcon_->parent() == this) removeChild(shownIcon_.get());
    shownIcon_ = icon;
    // Child order is drawing order: skin at 0, icon just above it, the label after both.
    if (icon) addChildAt(icon, skin ? 1 : 0);
  }
  if (!label_.empty()) {
    if (!renderer_) {
      renderer_ = TextRenderer::make(labelFactory_);
      renderer_->setTouchable(false);
    }
    if (renderer_->parent() != this) addChild(renderer_);
    renderer_->setText(label_);
    renderer_->setTextFormat(format_);
    renderer_->validate();
  } else if (renderer_ && renderer_->parent() == this) {
    // The renderer is only detached, so a later label uses it again.
    removeChild(renderer_.get());
  }
  bool hasLabel = !label_.empty();
  double lw = hasLabel ? renderer_->actualWidth() : 0, lh = hasLabel ? renderer_->actualHeight() : 0;
  double iw = icon ? icon->width() : 0, ih = icon ? icon->height() : 0;
  using P = ButtonParams::IconPosition;
  bool manual = iconPosition_ == P::Manual || !icon;
  bool row = iconPosition_ == P::Left || iconPosition_ == P::Right;
  double g = icon && hasLabel ? gap_ : 0;
  // The content box holds icon and label together. An icon of 20 by 20, a gap of 10 and a label of
  // 80 by 30 make 110 by 30 in a row, or 80 by 60 in a column.
  double cw = manual ? lw : row ? iw + g + lw : std::max(iw, lw);
  double ch = manual ? lh : row ? std::max(ih, lh) : ih + g + lh;
  if (manual && !hasLabel && icon) {
    cw = iw;
    ch = ih;
  }

  auto [top, right, bottom, left] = padding_;
  double sw = 0, sh = 0;
  if (skin) std::tie(sw, sh) = naturalSize_[skin.get()];
  // The skin's natural size is a minimum: content of 110 by 30 on a skin of 160 by 60 without
  // padding gives 160 by 60, and content 200 wide gives 200 by 60.
  setActualSize(std::max(sw, left + cw + right), std::max(sh, top + ch + bottom));
  double w = actualWidth(), h = actualHeight();
  if (skin) {
    skin->setX(0);
    skin->setY(0);
    skin->setWidth(w);
    skin->setHeight(h);
  }

  auto align = [](double room, double size, ButtonParams::Align a) {
    return a == ButtonParams::Align::Start    ? 0
           : a == ButtonParams::Align::Center ? (room - size) / 2
                                              : room - size;
  };
  // Centred in 160 by 60, the box of 110 by 30 starts at (25, 15). With the icon on the left, the
  // icon then goes to (25, 20) and the label to x = 25 + 20 + 10 = 55.
  double cx = left + align(w - left - right, cw, hAlign_), cy = top + align(h - top - bottom, ch, vAlign_);
  double lx = cx, ly = cy, ix = cx, iy = cy;
  if (icon && !manual) {
    switch (iconPosition_) {
      case P::Left:
        ix = cx, lx = cx + iw + g;
        iy = cy + (ch - ih) / 2, ly = cy + (ch - lh) / 2;
        break;
      case P::Right:
        lx = cx, ix = cx + lw + g;
        iy = cy + (ch - ih) / 2, ly = cy + (ch - lh) / 2;
        break;
      case P::Top:
        iy = cy, ly = cy + ih + g;
        ix = cx + (cw - iw) / 2, lx = cx + (cw - lw) / 2;
        break;
      case P::Bottom:
        ly = cy, iy = cy + lh + g;
        ix = cx + (cw - iw) / 2, lx = cx + (cw - lw) / 2;
        break;
      case P::Manual:
        break;
    }
  } else if (icon) {
    // Manual: the icon at the padding corner; the label alone in the content box.
    ix = left, iy = top;
    if (!hasLabel) ix = cx, iy = cy;
  }
  if (icon) {
    // Place by bounds, so an icon with a pivot sits where its box should.
    display::Rectangle b = icon->getBounds(this);
    // The icon moves by the distance between the wanted and the present box, so repeated passes do
    // not add up. With x = 0 and a box starting at -10, a wanted 25 gives x = 35.
    icon->setX(icon->x() + ix + iconOffsetX_ - b.x);
    icon->setY(icon->y() + iy + iconOffsetY_ - b.y);
  }
  if (hasLabel) {
    renderer_->setX(lx + labelOffsetX_);
    renderer_->setY(ly + labelOffsetY_);
  }
}

void Button::render(display::Painter& painter) {
  // The centre below needs the current size, so layout comes first.
  validate();
  if (state_ != State::Down || scaleWhenDown_ == 1) {
    Control::render(painter);
    return;
  }
  double cx = actualWidth() / 2, cy = actualHeight() / 2;
  display::Matrix m;
  // Moving the centre to the origin before scaling keeps it in place: at width 160 and scale 0.9
  // the edges are drawn at 8 and 152. Only the painter is transformed; the button's size and
  // position stay as they are.
  m.translate(-cx, -cy);
  m.scale(scaleWhenDown_, scaleWhenDown_);
  m.translate(cx, cy);
  painter.push();
  painter.transform(m, 1, std::nullopt);
  Control::render(painter);
  painter.pop();
}

// The test runs over the whole stage, not just this box, so a touchable object lying on top of the
// button makes the answer false.
bool Button::isOver(const display::Touch& t) const {
  auto* st = stage();
  if (!st) return false;
  DisplayObject* hit = st->hitTest({t.globalX(), t.globalY()}, true);
  return hit && contains(hit);
}

void Button::trigger() { dispatchEventWith(display::Event::TRIGGERED); }

void Button::onTouch(TouchEvent& e) {
  if (!isEnabled()) return;
  // While a touch is held, other touches are ignored until this one ends.
  if (touchId_ >= 0) {
    auto t = e.getTouch(*this, std::nullopt, touchId_);
    if (!t) return;
    if (t->phase() == TouchPhase::Moved) {
      setState(isOver(*t) ? State::Down : State::Up);
    } else if (t->phase() == TouchPhase::Ended) {
      touchId_ = -1;
      // The position is tested and the state settled before trigger, because a listener may
      // disable the button or take it off the stage. Setting Up afterwards would overwrite what it
      // did.
      bool over = isOver(*t);
      setState(State::Up);
      if (over) trigger();
    }
    return;
  }
  if (auto t = e.getTouch(*this, TouchPhase::Began)) {
    touchId_ = t->id();
    setState(State::Down);
  } else if (e.getTouch(*this, TouchPhase::Hover)) {
    setState(State::Hover);
  } else {
    // Neither a new touch nor a hover on the button: the pointer has left it, so the hover look
    // ends.
    setState(State::Up);
  }
}

}  // namespace platform::ui
