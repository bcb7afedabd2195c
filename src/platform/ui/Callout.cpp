/*
 * Shows content in a padded box whose arrow points at an origin object. Opening adds the callout
 * to a parent, picks the side and position from the room on the stage, then starts listening for
 * stage touches and frames. The chosen side and arrow offset are kept in fields which draw uses to
 * place the parts, while sizeWith predicts the size for a side before it is chosen. Closing undoes
 * this in turn: listeners, content, parent, then the CLOSE event.
 */
#include "platform/ui/Callout.h"

#include <algorithm>

#include "platform/core/Context.h"
#include "platform/display/Stage.h"

namespace platform::ui {

using display::DisplayObject;
using display::TouchEvent;
using display::TouchPhase;

namespace {
struct CalloutFactorySlot {
  Callout::Factory factory;
};
void validateObject(DisplayObject* o) {
  if (auto* c = dynamic_cast<Control*>(o)) c->validate();
}
}  // namespace

Callout::Factory Callout::calloutFactory() {
  // The factory is kept in the current context rather than in a global, so setting it affects that
  // context alone.
  auto& slot = core::Context::current().instance<CalloutFactorySlot>();
  if (slot.factory) return slot.factory;
  return [] { return Callout::create(); };
}

void Callout::setCalloutFactory(Factory factory) {
  core::Context::current().instance<CalloutFactorySlot>().factory = std::move(factory);
}

std::shared_ptr<Callout> Callout::show(std::shared_ptr<DisplayObject> content,
                                       std::shared_ptr<DisplayObject> origin, Direction direction,
                                       display::DisplayObjectContainer* parent) {
  if (!origin || !origin->stage()) return nullptr;
  std::shared_ptr<Callout> c = calloutFactory()();
  if (!c) c = Callout::create();
  c->open(std::move(content), std::move(origin), direction, parent);
  return c;
}

bool Callout::open(std::shared_ptr<DisplayObject> content, std::shared_ptr<DisplayObject> origin,
                   Direction direction, display::DisplayObjectContainer* parent) {
  if (!origin || !origin->stage()) return false;
  if (!parent) parent = origin->stage();
  setContent(std::move(content));
  setOrigin(origin);
  setDirection(direction);
  // Positioning and listening both need a stage, and positioning a parent too, so the callout must
  // be added first.
  parent->addChild(shared_from_this());
  open_ = true;
  positionRelativeToOrigin();
  startListening();
  return true;
}

Callout::Callout(const CalloutParams& params) : params_(params) {
  background_ = Skins::make(params_.backgroundSkin);
  if (background_) addChild(background_);
  // The arrows are looked up by int(ArrowPosition), so this order must match that enum.
  const Skins::Factory* arrows[4] = {&params_.topArrowSkin, &params_.rightArrowSkin, &params_.bottomArrowSkin,
                                     &params_.leftArrowSkin};
  for (int i = 0; i < 4; ++i) {
    arrows_[i] = Skins::make(*arrows[i]);
    if (arrows_[i]) addChild(arrows_[i]);
  }
}

Callout::~Callout() { stopListening(); }

void Callout::setContent(std::shared_ptr<DisplayObject> content) {
  if (content_ == content) return;
  if (content_ && content_->parent() == this) removeChild(content_.get());
  content_ = std::move(content);
  if (content_) addChild(content_);
  invalidate();
}

// Gives the whole size as if the arrow stood on side `a`, without changing the layout. Content of
// 200 by 100 with padding of 10 makes a box of 220 by 120; a top arrow 12 high with no gap makes
// it 220 by 132. A side without an arrow skin adds neither arrow nor gap.
std::pair<double, double> Callout::sizeWith(ArrowPosition a) {
  validateObject(content_.get());
  double cw = content_ ? content_->width() : 0, ch = content_ ? content_->height() : 0;
  double bw = params_.paddingLeft + cw + params_.paddingRight;
  double bh = params_.paddingTop + ch + params_.paddingBottom;
  const auto& arrow = arrows_[int(a)];
  double aw = arrow ? arrow->width() : 0, ah = arrow ? arrow->height() : 0;
  switch (a) {
    case ArrowPosition::Top:
      return {bw, bh + (arrow ? ah + params_.topArrowGap : 0)};
    case ArrowPosition::Bottom:
      return {bw, bh + (arrow ? ah + params_.bottomArrowGap : 0)};
    case ArrowPosition::Left:
      return {bw + (arrow ? aw + params_.leftArrowGap : 0), bh};
    case ArrowPosition::Right:
      return {bw + (arrow ? aw + params_.rightArrowGap : 0), bh};
  }
  return {bw, bh};
}

void Callout::validate() {
  if (!isInvalid()) {
    validateObject(content_.get());
    double cw = content_ ? content_->width() : 0, ch = content_ ? content_->height() : 0;
    // Content can change size without telling the callout, so it is compared with the size used by
    // the last draw.
    if (cw != contentW_ || ch != contentH_) invalidate();
  }
  Control::validate();
}

void Callout::draw() {
  validateObject(content_.get());
  double cw = content_ ? content_->width() : 0, ch = content_ ? content_->height() : 0;
  contentW_ = cw;
  contentH_ = ch;
  double bw = params_.paddingLeft + cw + params_.paddingRight;
  double bh = params_.paddingTop + ch + params_.paddingBottom;
  const auto& arrow = arrows_[int(arrowPosition_)];
  double aw = arrow ? arrow->width() : 0, ah = arrow ? arrow->height() : 0;
  double bx = 0, by = 0;
  // Arrows for all sides stay children; only the one on the current side is visible, and none when
  // that side has no skin.
  for (auto& a : arrows_)
    if (a) a->setVisible(a == arrow);
  if (arrow) {
    switch (arrowPosition_) {
      case ArrowPosition::Top:
        by = ah + params_.topArrowGap;
        arrow->setX(arrowOffset_);
        arrow->setY(0);
        break;
      case ArrowPosition::Bottom:
        arrow->setX(arrowOffset_);
        arrow->setY(bh + params_.bottomArrowGap);
        break;
      case ArrowPosition::Left:
        bx = aw + params_.leftArrowGap;
        arrow->setX(0);
        arrow->setY(arrowOffset_);
        break;
      case ArrowPosition::Right:
        arrow->setX(bw + params_.rightArrowGap);
        arrow->setY(arrowOffset_);
        break;
    }
  }
  if (background_) {
    background_->setX(bx);
    background_->setY(by);
    background_->setWidth(bw);
    background_->setHeight(bh);
  }
  if (content_) {
    // Place by bounds, so content with a pivot sits inside the padding.
    display::Rectangle b = content_->getBounds(this);
    // Shifts the content by the difference between its wanted and present box, which makes
    // repeated passes land on the same spot.
    content_->setX(content_->x() + bx + params_.paddingLeft - b.x);
    content_->setY(content_->y() + by + params_.paddingTop - b.y);
  }
  auto [w, h] = sizeWith(arrowPosition_);
  setActualSize(w, h);
}

void Callout::positionRelativeToOrigin() {
  auto origin = origin_.lock();
  auto* st = stage();
  if (!origin || !st || !parent()) return;
  display::Rectangle ob = origin->getBounds(parent());
  display::Rectangle area{0, 0, st->stageWidth(), st->stageHeight()};
  if (parent() != st) {
    // The stage's box in the parent's units.
    display::Point a = parent()->globalToLocal({0, 0}),
                   b = parent()->globalToLocal({area.width, area.height});
    // Two opposite corners are converted; min and abs keep the box upright even when the parent is
    // flipped.
    area = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  double pad = params_.stagePadding, gap = params_.originGap;
  // The arrow stands on the side facing the origin, so a callout below it has its arrow on top,
  // and one to its right has it on the left.
  auto down = sizeWith(ArrowPosition::Top), up = sizeWith(ArrowPosition::Bottom);
  auto right = sizeWith(ArrowPosition::Left), left = sizeWith(ArrowPosition::Right);
  // Room is what remains between the origin and the stage edge after both margins. With a stage
  // height of 600, padding 10, no gap and an origin from 450 to 500, there is 90 below and 440
  // above, so a box 132 high does not fit below and goes up.
  double roomDown = area.bottom() - pad - ob.bottom() - gap, roomUp = ob.top() - gap - area.top() - pad;
  double roomRight = area.right() - pad - ob.right() - gap, roomLeft = ob.left() - gap - area.left() - pad;
  Direction d = direction_;
  if (d == Direction::Any) {
    if (roomDown >= down.second)
      d = Direction::Down;
    else if (roomUp >= up.second)
      d = Direction::Up;
    else if (roomRight >= right.first)
      d = Direction::Right;
    else if (roomLeft >= left.first)
      d = Direction::Left;
    else {
      // Nothing fits, so the side with the most room is taken; equal values go to down, up, right,
      // left in that order.
      double best = std::max({roomDown, roomUp, roomRight, roomLeft});
      d = best == roomDown    ? Direction::Down
          : best == roomUp    ? Direction::Up
          : best == roomRight ? Direction::Right
                              : Direction::Left;
    }
  }
  ArrowPosition a = d == Direction::Down    ? ArrowPosition::Top
                    : d == Direction::Up    ? ArrowPosition::Bottom
                    : d == Direction::Right ? ArrowPosition::Left
                                            : ArrowPosition::Right;
  auto [w, h] = sizeWith(a);
  const auto& arrow = arrows_[int(a)];
  double aw = arrow ? arrow->width() : 0, ah = arrow ? arrow->height() : 0;
  double x = 0, y = 0, offset = 0;
  // std::clamp requires lo <= hi. A callout larger than the area breaks that, and it is then held
  // at the left or top margin.
  auto clampTo = [](double v, double lo, double hi) { return hi < lo ? lo : std::clamp(v, lo, hi); };
  if (a == ArrowPosition::Top || a == ArrowPosition::Bottom) {
    double centre = ob.x + ob.width / 2;
    x = clampTo(centre - w / 2, area.left() + pad, area.right() - pad - w);
    y = a == ArrowPosition::Top ? ob.bottom() + gap : ob.top() - gap - h;
    // The arrow keeps pointing at the origin when the box was pushed inwards. On a stage 800 wide
    // with padding 10, a box of 220 for a centre at 760 moves from 650 to 570, and a 20 wide arrow
    // gets the offset 760 - 570 - 10 = 180. The clamp keeps it within the box's edge.
    offset = clampTo(centre - x - aw / 2, 0, w - aw);
  } else {
    double centre = ob.y + ob.height / 2;
    y = clampTo(centre - h / 2, area.top() + pad, area.bottom() - pad - h);
    x = a == ArrowPosition::Left ? ob.right() + gap : ob.left() - gap - w;
    offset = clampTo(centre - y - ah / 2, 0, h - ah);
  }
  // This can run on each frame, so a new layout is asked for only when the side or offset has
  // changed.
  if (a != arrowPosition_ || offset != arrowOffset_) {
    arrowPosition_ = a;
    arrowOffset_ = offset;
    invalidate();
  }
  validate();
  setX(x);
  setY(y);
}

void Callout::startListening() {
  auto* st = stage();
  if (!st) return;
  std::weak_ptr<DisplayObject> self = weak_from_this();
  // Remembered because stage() no longer gives this stage once the callout has been taken off it,
  // and the listener must still be removed there.
  listenedStage_ = st->weak_from_this();
  // This listener lives on the stage and could outlast the callout, hence the weak pointer. The
  // frame listener below sits on the callout itself and can use `this`.
  touchListener_ = st->addEventListener(TouchEvent::TOUCH, [self](display::Event& e) {
    if (auto c = std::static_pointer_cast<Callout>(self.lock())) c->onStageTouch(static_cast<TouchEvent&>(e));
  });
  frameListener_ = addEventListener(display::Event::ENTER_FRAME, [this](display::Event&) { onEnterFrame(); });
}

void Callout::stopListening() {
  if (auto st = listenedStage_.lock()) st->removeEventListener(TouchEvent::TOUCH, touchListener_);
  listenedStage_.reset();
  if (frameListener_) removeEventListener(display::Event::ENTER_FRAME, frameListener_);
  frameListener_ = 0;
}

void Callout::onEnterFrame() {
  if (!open_) return;
  if (!params_.followsOrigin) {
    removeEventListener(display::Event::ENTER_FRAME, frameListener_);
    frameListener_ = 0;
    return;
  }
  auto origin = origin_.lock();
  // The origin is held weakly; once it is destroyed or off the stage there is nothing to point at.
  if (!origin || !origin->stage()) {
    close();
    return;
  }
  positionRelativeToOrigin();
}

void Callout::onStageTouch(TouchEvent& e) {
  if (!open_) return;
  for (const auto& t : e.touches()) {
    bool began = t->phase() == TouchPhase::Began, ended = t->phase() == TouchPhase::Ended;
    if (began && params_.closeOnTouchBeganOutside) {
      auto target = t->target();
      // Touches on the callout or its content do not count as outside. After close the loop must
      // stop, since the callout is already taken down.
      if (!target || !contains(target.get())) {
        close();
        return;
      }
    } else if (ended && params_.closeOnTouchEndedOutside && stage()) {
      // The release point is tested afresh, so what counts is where the touch ends and not where
      // it began.
      DisplayObject* hit = stage()->hitTest({t->globalX(), t->globalY()}, true);
      if (!hit || !contains(hit)) {
        close();
        return;
      }
    }
  }
}

void Callout::close(bool dispose) {
  if (!open_) return;
  // Cleared before anything else, so a listener that calls close again returns at once and CLOSE
  // is sent once per opening.
  open_ = false;
  stopListening();
  // Keep ourselves alive through the close, whoever held us.
  auto self = shared_from_this();
  // The content leaves before the callout can be disposed, so content the caller wants to keep is
  // only detached.
  if (content_) {
    if (params_.disposeContent)
      content_->removeFromParent(true);
    else if (content_->parent() == this)
      removeChild(content_.get());
  }
  content_.reset();
  removeFromParent();
  // Sent after removal, so listeners find the callout already without content and off its parent,
  // but not yet disposed by this call.
  dispatchEventWith(CLOSE);
  if (dispose) this->dispose();
}

}  // namespace platform::ui
