/*
 * Runs a desk that is pressed by touch, together with two companions it places in the scene
 * itself: a ruler and a SmallDeformationBody unit. Arriving on the stage starts touch handling and
 * creates the companions; leaving it stops the timer and the arrow's tween and removes both. A
 * press goes to the unit and slides the arrow, a release undoes this, and either one also
 * schedules a check that the unit's layer lies above the desk's. spot reads where the unit's beam
 * meets the ruler.
 */
#include "mech/apparatus/smallDeformation/SmallDeformation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mech/base/IRayPen.h"
#include "mech/base/IRuler.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/apparatus/smallDeformation/SmallDeformationBody.h"
#include "physics/data/AppStr.h"
#include "physics/model/Locale.h"
#include "platform/core/Context.h"
#include "platform/display/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/Tween.h"
#include "platform/phys/Body.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;
using smallDeformation::SmallDeformationBody;

namespace {

constexpr double kDeskW = 1000, kDeskH = 520;
constexpr double kHintW = 230, kHintH = 56;

// Whether a stage event concerns the desk itself (it or one of its
// ancestors arrives or leaves), not one of its own pictures.
bool aboutDesk(const display::Event& event, const display::DisplayObjectContainer& desk) {
  auto* target = dynamic_cast<const display::DisplayObject*>(event.target());
  // The desk is compared before contains is asked, so its own arrival is told apart from that of a
  // picture inside it. An event whose target is no display object counts as the desk's.
  return target == &desk || !target || !desk.contains(target);
}

platform::core::TimerQueue* timers() { return platform::core::Context::current().find<platform::core::TimerQueue>(); }

// Gives nothing for a value that is not a number, and for NaN or infinity, which std::clamp could
// not bring into range.
std::optional<double> finite(const platform::core::Value& v) {
  if (!v.isNumber() || !std::isfinite(v.toNumber())) return std::nullopt;
  return v.toNumber();
}

}  // namespace

std::shared_ptr<SmallDeformation> SmallDeformation::create() {
  auto d = std::shared_ptr<SmallDeformation>(new SmallDeformation());
  d->build();
  return d;
}

SmallDeformation::SmallDeformation() = default;

// The pending callback holds the desk only weakly; cancelling also takes its entry out of the
// queue.
SmallDeformation::~SmallDeformation() { cancelReorder(); }

std::optional<experimentalApparatus::EABase::Point> SmallDeformation::footholdGlobalPoint() const {
  return Point{200 + kDeskW / 2, physics::AppStr::H() / 2.0};
}

void SmallDeformation::build() {
  desk_ = ImageUtil::pictureOr(kAtlas, "desk", kDeskW, kDeskH);
  addChild(desk_);
  f_ = ImageUtil::pictureOr(kAtlas, "f", 64, 90);
  f_->setX(583.5);
  f_->setY(kArrowY);
  f_->setTouchable(false);
  addChild(f_);
  zi_ = display::Sprite::create();
  zi_->addChild(ImageUtil::pictureOr(kAtlas, "zi", kHintW, kHintH));
  auto label = display::TextField::create(kHintW - 60, kHintH,
                                          physics::Locale::getInstance().getProperty("smallDeformation_press"));
  label->setFontSize(26);
  label->setColor(0xFFFFFF);
  label->setX(52);
  label->setTouchable(false);
  zi_->addChild(label);
  zi_->setX(541.85);
  zi_->setY(131.5);
  zi_->setTouchable(false);
  addChild(zi_);
  // The press area: a clear button over the desk's front.
  auto area = display::Quad::create(kPressArea.width, kPressArea.height, 0xFFFFFF);
  area->setAlpha(0);
  area->setX(kPressArea.x);
  area->setY(kPressArea.y);
  pressArea_ = area;
  // Added last, so it lies over the pictures and receives the press although it is invisible.
  addChild(pressArea_);
}

void SmallDeformation::added(display::Event& event) {
  if (!aboutDesk(event, *this)) return;
  std::weak_ptr<SmallDeformation> weak = std::static_pointer_cast<SmallDeformation>(shared_from_this());
  // removed clears touchListener_, so each arrival listens again, whereas started_ stays set and
  // the companions are created only once.
  if (!touchListener_)
    touchListener_ = addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
      auto self = weak.lock();
      auto* te = dynamic_cast<display::TouchEvent*>(&e);
      if (!self || !te) return;
      // A touch beginning anywhere on the desk is passed on, in desk coordinates; touchBegan
      // decides whether it hits the press area.
      if (auto t = te->getTouch(*self, display::TouchPhase::Began))
        self->touchBegan(t->getLocation(*self));
      else if (te->getTouch(*self, display::TouchPhase::Ended))
        self->touchEnded();
    });
  if (started_) return;
  started_ = true;
  ruler_ = IRuler::make();
  if (ruler_) {
    // The ruler is kept out of the saved scene because getData stores its position in the desk's
    // own record.
    ruler_->setAllowSaveData(false);
    BodyUtil::addBody(ruler_, kRulerX, kRulerY, false);
    // Body and picture are both turned by a quarter, so that they agree from the start.
    if (ruler_->body()) ruler_->body()->setRotation(-std::numbers::pi / 2);
    ruler_->setRotation(-std::numbers::pi / 2);
  }
  unit_ = SmallDeformationBody::create();
  BodyUtil::addBody(unit_, 0, 0, false);
  unit_->tar = weak;
  unit_->update();
}

void SmallDeformation::removed(display::Event& event) {
  if (!aboutDesk(event, *this)) return;
  cancelReorder();
  // A tween left in the juggler would go on moving the arrow after the desk has gone.
  display::Juggler::instance().removeTweens(f_.get());
  if (touchListener_) removeEventListener(display::TouchEvent::TOUCH, touchListener_);
  touchListener_ = 0;
  if (ruler_) ruler_->deleteFromFramework("saveNone");
  if (unit_) {
    unit_->tar.reset();
    unit_->deleteFromFramework("saveNone");
  }
  EABase::removed(event);
}

platform::core::Value SmallDeformation::getData() {
  Value r = EABase::getData();
  // A ruler deleted on its own is put back at its first place on a rebuild.
  if (ruler_ && ruler_->parent() && ruler_->body()) {
    r["rulerX"] = ruler_->body()->position().x;
    r["rulerY"] = ruler_->body()->position().y;
  }
  return r;
}

void SmallDeformation::setData(const Value& record) {
  EABase::setData(record);
  auto x = finite(record["rulerX"]), y = finite(record["rulerY"]);
  // Both coordinates are needed, and so is a ruler with a body; otherwise the saved place is
  // ignored and the ruler stays where it is.
  if (!x || !y || !ruler_ || !ruler_->body()) return;
  // Keeps the ruler's centre on the screen: a saved x of -40 becomes 0. The body and the picture
  // are then moved together.
  const phys::Vec2 at{std::clamp(*x, 0.0, double(physics::AppStr::W)),
                      std::clamp(*y, 0.0, double(physics::AppStr::H()))};
  ruler_->body()->setPosition(at);
  ruler_->setX(at.x);
  ruler_->setY(at.y);
}

void SmallDeformation::touchBegan(const Point& local) {
  // Comes before the area test, so touching any part of the desk puts the layers in order.
  reorderSoon();
  if (!kPressArea.contains(local.x, local.y)) return;
  pressed_ = true;
  if (unit_) unit_->yafunc();
  zi_->setVisible(false);
  slideArrow(kArrowPressedY);
}

// Also runs when the touch began outside the press area, so taifunc can be called without a yafunc
// before it.
void SmallDeformation::touchEnded() {
  reorderSoon();
  pressed_ = false;
  if (unit_) unit_->taifunc();
  slideArrow(kArrowBackY);
}

void SmallDeformation::slideArrow(double y) {
  auto& juggler = display::Juggler::instance();
  // The previous slide is dropped first; after a quick press and release two tweens would
  // otherwise pull y towards different ends.
  juggler.removeTweens(f_.get());
  auto slide = display::Tween::create(f_, kSlideSeconds);
  slide->animate("y", y);
  juggler.add(slide);
}

void SmallDeformation::reorderSoon() {
  // Replaces a request still waiting, so at most one is pending. The zero delay leaves the work to
  // the timer queue instead of doing it inside the touch handler; with no queue it is done at
  // once.
  cancelReorder();
  auto* queue = timers();
  if (!queue) {
    reorder();
    return;
  }
  std::weak_ptr<SmallDeformation> weak = std::static_pointer_cast<SmallDeformation>(shared_from_this());
  reorderTimer_ = queue->setTimeout(
      0,
      [weak] {
        if (auto self = weak.lock()) {
          // The id is spent once the timer fires; clearing it keeps a later cancelReorder from
          // using it.
          self->reorderTimer_ = 0;
          self->reorder();
        }
      },
      weak);
}

void SmallDeformation::cancelReorder() {
  if (reorderTimer_)
    if (auto* queue = timers()) queue->cancel(reorderTimer_);
  reorderTimer_ = 0;
}

void SmallDeformation::reorder() {
  auto* mine = parent();
  auto* theirs = unit_ ? unit_->parent() : nullptr;
  auto* box = mine ? mine->parent() : nullptr;
  // The swap makes sense only if the parents of the desk and of the unit are children of the same
  // container.
  if (!box || !theirs || theirs->parent() != box) return;
  // With the unit's layer at index 2 and the desk's at 5 they change places, and the layers
  // between keep theirs. If the unit is already higher nothing happens, so repeated calls do no
  // harm.
  if (box->getChildIndex(theirs) < box->getChildIndex(mine)) box->swapChildren(theirs, mine);
}

// Returns the signed distance of the beam's end from the ruler's centre, measured along the ruler,
// or nothing if there is no pen, ruler or beam end, or the end misses the ruler.
std::optional<double> SmallDeformation::spot() const {
  auto* pen = unit_ ? dynamic_cast<const IRayPen*>(unit_->pen().get()) : nullptr;
  if (!pen || !ruler_ || !ruler_->body()) return std::nullopt;
  const auto beamEnd = pen->beamEnd();
  if (!beamEnd) return std::nullopt;
  const auto& rb = *ruler_->body();
  const phys::Vec2 end = *beamEnd;
  // Taking the axes from the body keeps the reading right however the ruler is turned. At its
  // starting angle of -90° axis is (0, 1), so a beam ending 40 below the centre reads 40 and one
  // 40 above reads -40.
  const phys::Vec2 axis = rb.localVectorToWorld({-1, 0}), across = rb.localVectorToWorld({0, 1});
  const phys::Vec2 d = end - rb.position();
  // Across the ruler one extra unit is allowed, so a beam stopping right at its edge still counts;
  // along it there is no such margin.
  if (std::abs(d.dot(across)) > IRuler::kRulerHeight / 2 + 1 ||
      std::abs(d.dot(axis)) > IRuler::kRulerWidth / 2)
    return std::nullopt;
  return d.dot(axis);
}

}  // namespace mech
