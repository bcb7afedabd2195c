#include "mech/apparatus/shakenRope/L_lineDou.h"

#include "mech/MechEngine.h"
#include "mech/util/BuiltInAtlas.h"
#include "physics/manager/ThermalTextureStr.h"
#include "platform/display/Canvas.h"
#include "platform/display/Juggler.h"
#include "mech/util/ImageUtil.h"

namespace mech {

namespace display = platform::display;

namespace {
constexpr const char* kUpAtlas = physics::ThermalTextureStr::L_LINE_DOU;
constexpr const char* kDownAtlas = physics::ThermalTextureStr::L_LINE_DOU2;
// The upward clip stands 78 above the downward one; both are moved down by
// that much so that the item's top-left is its origin, by which the bench
// centres it.
constexpr double kUpY = 0, kDownY = 78;
}  // namespace

std::shared_ptr<L_lineDou> L_lineDou::create() {
  auto rope = std::shared_ptr<L_lineDou>(new L_lineDou());
  rope->build();
  return rope;
}

L_lineDou::L_lineDou() {
  BuiltInAtlas::ensure(kUpAtlas, "hit");
  BuiltInAtlas::ensure(kDownAtlas, "downdou0001");
}

L_lineDou::~L_lineDou() = default;

void L_lineDou::build() {
  updou_ = ImageUtil::clipOr(getTextures(kUpAtlas, "updou"), kFps);
  updou_->setName("button_updou");
  updou_->setY(kUpY);
  updou_->stop();
  addChild(updou_);
  downdou_ = ImageUtil::clipOr(getTextures(kDownAtlas, "downdou"), kFps);
  downdou_->setName("button_downdou");
  downdou_->setY(kDownY);
  downdou_->setVisible(false);
  downdou_->stop();
  addChild(downdou_);
  // The post the rope is tied to, beyond its fixed end and outside the tap
  // area: no control, so a double tap on it reaches the bench.
  post_ = display::Canvas::create();
  const double right = updou_->width(), ropeY = updou_->height() * kRopeAt;
  auto& g = post_->graphics();
  g.beginFill(kPostColour);
  g.drawRect(right, ropeY - kPostHeight / 2, kPostWidth, kPostHeight);
  g.endFill();
  g.beginFill(kPostEdge);
  g.drawRect(right, ropeY - kPostHeight / 2, 4, kPostHeight);
  g.endFill();
  addChild(post_);
  hit_ = getImage(kUpAtlas, "hit");
  hit_->setName("button_hit");
  hit_->setAlpha(0);
  // Over both clips.
  hit_->setY(kUpY);
  addChild(hit_);
  std::weak_ptr<L_lineDou> weak = std::static_pointer_cast<L_lineDou>(shared_from_this());
  onTap_ = EventUtil::callback([weak](display::TouchEvent&) {
    if (auto self = weak.lock()) self->tap();
  });
}

void L_lineDou::added(display::Event&) {
  if (attached_) return;
  attached_ = true;
  // Both clips run on the animation clock while the item is on the stage.
  auto& juggler = display::Juggler::instance();
  juggler.add(updou_);
  juggler.add(downdou_);
  EventUtil::addClickTouchEvent(hit_, onTap_);
  std::weak_ptr<L_lineDou> weak = std::static_pointer_cast<L_lineDou>(shared_from_this());
  addEventListener(display::Event::ENTER_FRAME, [weak](display::Event&) {
    if (auto self = weak.lock()) self->frame();
  });
}

void L_lineDou::removed(display::Event& event) {
  if (attached_) {
    attached_ = false;
    EventUtil::removeClickTouchEvent(hit_, onTap_);
    removeEventListeners(display::Event::ENTER_FRAME);
  }
  auto& juggler = display::Juggler::instance();
  juggler.remove(updou_.get());
  juggler.remove(downdou_.get());
  EABase::removed(event);
}

void L_lineDou::showPlaying(const std::shared_ptr<display::MovieClip>& on,
                            const std::shared_ptr<display::MovieClip>& off) {
  auto& juggler = display::Juggler::instance();
  on->setVisible(true);
  if (!juggler.contains(on.get())) juggler.add(on);
  on->play();
  off->setVisible(false);
  off->stop();
}

void L_lineDou::tap() {
  switch (flag_) {
    case 1:
      showPlaying(updou_, downdou_);
      flag_ = 2;
      break;
    case 2:
      showPlaying(downdou_, updou_);
      flag_ = 0;
      break;
    default:
      updou_->setVisible(true);
      updou_->stop();
      updou_->setCurrentFrame(1);
      downdou_->setVisible(false);
      downdou_->stop();
      flag_ = 1;
  }
}

void L_lineDou::frame() {
  auto& juggler = display::Juggler::instance();
  const bool playing = MechEngine::getInstance().play();
  for (auto* clip : {&updou_, &downdou_}) {
    if (!(*clip)->visible()) continue;
    if (!playing)
      juggler.remove(clip->get());
    else if (!juggler.contains(clip->get()))
      juggler.add(*clip);
  }
}

}  // namespace mech
