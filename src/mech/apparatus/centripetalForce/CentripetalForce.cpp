/*
 * Plays a prepared animation and keeps its moving parts in step with the chosen set-up and the
 * engine's play state. Loading is asynchronous: build() asks for the library, onLoaded() picks its
 * clips out by name, and a non-null gen_ then marks the demonstrator as ready. A selector tap
 * changes setup_, after which applySetup() picks the drawing and doPlay() starts or stops the
 * clips and sends the sleeves to their heights. ii_ carries the left arm's frame between these
 * steps, and frame() compares the engine with engentPlay_ to notice a pause or its end.
 */
#include "mech/apparatus/centripetalForce/CentripetalForce.h"

#include "mech/MechEngine.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/ControlsViewUtil.h"
#include "mech/util/ImageUtil.h"
#include "physics/model/Locale.h"
#include "platform/display/Juggler.h"
#include "platform/display/Tween.h"

namespace mech {

namespace display = platform::display;
using tavra::ZClip;

namespace {

std::string text(const char* key) { return physics::Locale::getInstance().getProperty(key); }

// Gives null for a null parent or a child that is not a clip, so parts are tested before use.
std::shared_ptr<ZClip> clipNamed(const std::shared_ptr<ZClip>& parent, const std::string& name) {
  return parent ? std::dynamic_pointer_cast<ZClip>(parent->getChildByName(name)) : nullptr;
}

template <class... Clips>
void each(void (ZClip::*op)(), const Clips&... clips) {
  for (auto* c : {&clips...})
    if (*c) ((**c).*op)();
}

}  // namespace

std::shared_ptr<CentripetalForce> CentripetalForce::create() {
  // build() uses shared_from_this(), which needs an owning shared_ptr, so it cannot run in the
  // constructor.
  auto c = std::shared_ptr<CentripetalForce>(new CentripetalForce());
  c->build();
  return c;
}

CentripetalForce::CentripetalForce() = default;

CentripetalForce::~CentripetalForce() {
  auto& juggler = display::Juggler::instance();
  for (auto* s : {&lb_, &rb_})
    if (*s) juggler.removeTweens(s->get());
  each(&ZClip::stop, lz_, rz_, crank_, ltuo_, rtuo_);
}

void CentripetalForce::build() {
  // The clear area gives the apparatus its size and the bench its grip
  // before and after the animation has loaded.
  auto area = ImageUtil::getRectImage(830, 663, 0xFFFFFF);
  area->setAlpha(0);
  addChild(area);
  // The load may end after the apparatus is gone; the weak pointer then drops the result and does
  // not prolong its life.
  std::weak_ptr<CentripetalForce> weak = std::static_pointer_cast<CentripetalForce>(shared_from_this());
  BodyUtil::ZAssetManagerLoad(kLibrary, [weak](BodyUtil::ViewPtr clip) {
    if (auto self = weak.lock()) self->onLoaded(std::dynamic_pointer_cast<ZClip>(clip));
  });
}

void CentripetalForce::onLoaded(const std::shared_ptr<ZClip>& root) {
  auto gen = clipNamed(root, "gen");
  if (!gen) return;
  root_ = root;
  gen_ = gen;
  root_->setX(0);
  root_->setY(0);
  root_->setScale(1);
  addChild(root_);

  startBtn_ = ControlsViewUtil::spreadButton(text("centripetal_start"), 30, 5, 10);
  if (auto place = root_->getChildByName("startBtn")) {
    startBtn_->setX(place->x());
    startBtn_->setY(place->y());
    place->setVisible(false);
  }
  std::weak_ptr<CentripetalForce> weak = std::static_pointer_cast<CentripetalForce>(shared_from_this());
  startBtn_->addEventListener(display::Event::TRIGGERED, [weak](display::Event&) {
    if (auto self = weak.lock()) self->startStop();
  });
  addChild(startBtn_);

  lb_ = gen_->getChildByName("lb");
  rb_ = gen_->getChildByName("rb");
  lz_ = clipNamed(gen_, "lz");
  rz_ = clipNamed(gen_, "rz");
  for (auto* c : {&lz_, &rz_})
    if (*c) (*c)->jumpAndStop(kRestFrame);
  crank_ = clipNamed(root_, "yaoba");
  ltuo_ = clipNamed(gen_, "ltuo");
  rtuo_ = clipNamed(gen_, "rtuo");
  if (!rtuo_ && gen_->numChildren() > 2) rtuo_ = std::dynamic_pointer_cast<ZClip>(gen_->getChildAt(2));

  for (int k = 0; k < 3; ++k) {
    buttons_[k] = clipNamed(root_, "b" + std::to_string(k + 1));
    auto hit = ImageUtil::getRectImage(218, 49, 0xFFFFFF);
    hit->setAlpha(0);
    hit->setX(363);
    hit->setY(49.0 * k);
    hit->setName(std::to_string(k));
    addChild(hit);
    hits_[k] = hit;
    // The callback is kept in onHit_ because detach() must hand back the same one that attach()
    // registered.
    onHit_[k] = EventUtil::callback([weak, k](display::TouchEvent&) {
      if (auto self = weak.lock()) self->select(k);
    });
  }
  showButtons();
  applySetup();
  engentPlay_ = MechEngine::getInstance().play();
  // added() may have run before the library arrived, when attach() did nothing for want of gen_,
  // so that is made up for here.
  if (stage()) attach();
}

void CentripetalForce::attach() {
  if (attached_ || !gen_) return;
  attached_ = true;
  for (int k = 0; k < 3; ++k) EventUtil::addClickTouchEvent(hits_[k], onHit_[k]);
  std::weak_ptr<CentripetalForce> weak = std::static_pointer_cast<CentripetalForce>(shared_from_this());
  addEventListener(display::Event::ENTER_FRAME, [weak](display::Event&) {
    if (auto self = weak.lock()) self->frame();
  });
}

void CentripetalForce::detach() {
  if (!attached_) return;
  attached_ = false;
  for (int k = 0; k < 3; ++k) EventUtil::removeClickTouchEvent(hits_[k], onHit_[k]);
  removeEventListeners(display::Event::ENTER_FRAME);
}

void CentripetalForce::added(display::Event&) {
  attach();
  // No frame() ran off stage, so the remembered play state is renewed; isPlay_ survived the
  // removal, and a spinning demonstrator goes on from ii_.
  engentPlay_ = MechEngine::getInstance().play();
  if (isPlay_ && engentPlay_) doPlay(true);
}

void CentripetalForce::removed(display::Event& event) {
  detach();
  // Nothing of it stays on the animation clock.
  each(&ZClip::stop, lz_, rz_, crank_, ltuo_, rtuo_);
  auto& juggler = display::Juggler::instance();
  for (auto* s : {&lb_, &rb_})
    if (*s) juggler.removeTweens(s->get());
  EABase::removed(event);
}

void CentripetalForce::select(int i) {
  if (!gen_ || i < 0 || i > 2) return;
  setup_.tap(i);
  showButtons();
  applySetup();
}

void CentripetalForce::showButtons() {
  for (int k = 0; k < 3; ++k)
    if (buttons_[k]) buttons_[k]->jumpAndStop(setup_.frames[k]);
}

platform::core::Value CentripetalForce::getData() {
  Value record = EABase::getData();
  record["setup"] = setup_.current;
  record["changed"] = setup_.frames[setup_.current];
  return record;
}

void CentripetalForce::setData(const Value& record) {
  EABase::setData(record);
  const double i = record["setup"].toNumber(), f = record["changed"].toNumber();
  // Anything but a known set-up leaves the equal one of the first button.
  if (!(i == 0 || i == 1 || i == 2) || !(f == 0 || f == 1)) return;
  // A fresh set-up puts the other buttons at 0. Before loading it is just stored, and onLoaded()
  // shows it.
  setup_ = CentripetalSetup{};
  setup_.current = int(i);
  setup_.frames[setup_.current] = int(f);
  if (!gen_) return;
  showButtons();
  applySetup();
}

// Needs gen_. The arm's frame is read first, because doPlay() puts the arms and their followers
// back on it after the drawing has changed.
void CentripetalForce::applySetup() {
  ii_ = lz_ ? lz_->currentFrame() : 0;
  gen_->jumpAndStop(setup_.reading().genFrame);
  doPlay(isPlay_ && MechEngine::getInstance().play());
}

// Sets arms and followers to the common frame ii_ before playing or stopping them, so both arms
// restart in phase. The sleeves are sent off only while the engine plays: a stop by button takes
// them to rest, a pause starts no new movement.
void CentripetalForce::doPlay(bool on) {
  for (auto* c : {&lz_, &rz_, &ltuo_, &rtuo_})
    if (*c) (*c)->jumpAndStop(ii_);
  const bool playing = MechEngine::getInstance().play();
  if (on) {
    each(&ZClip::play, lz_, rz_, crank_, ltuo_, rtuo_);
    const auto r = setup_.reading();
    // With the third button changed the readings are 1 and 4, so the sleeves go to 89 + 12 = 101
    // and 89 + 48 = 137.
    if (playing) moveSleeves(CentripetalSetup::sleeveY(r.left), CentripetalSetup::sleeveY(r.right));
  } else {
    each(&ZClip::stop, lz_, rz_, crank_, ltuo_, rtuo_);
    if (playing) moveSleeves(CentripetalSetup::kRestY, CentripetalSetup::kRestY);
  }
}

void CentripetalForce::moveSleeves(double left, double right) {
  auto& juggler = display::Juggler::instance();
  for (auto [sleeve, y] : {std::pair{lb_, left}, std::pair{rb_, right}}) {
    if (!sleeve) continue;
    // An unfinished tween would compete for the same y.
    juggler.removeTweens(sleeve.get());
    auto tween = display::Tween::create(sleeve, kSleeveSeconds);
    tween->animate("y", y);
    juggler.add(tween);
  }
}

void CentripetalForce::startStop() {
  if (!gen_ || !MechEngine::getInstance().play()) return;
  isPlay_ = !isPlay_;
  startBtn_->setLabel(text(isPlay_ ? "centripetal_stop" : "centripetal_start"));
  ii_ = lz_ ? lz_->currentFrame() : 0;
  doPlay(isPlay_);
}

void CentripetalForce::frame() {
  if (!gen_) return;
  if (lz_) ii_ = lz_->currentFrame();
  if (ltuo_) ltuo_->jumpAndStop(ii_);
  if (rtuo_ && rz_) rtuo_->jumpAndStop(rz_->currentFrame());
  const bool playing = MechEngine::getInstance().play();
  // isPlay_ stays true through a pause, which is how the resumption knows to restart. engentPlay_
  // is updated last because both tests need the previous frame's value.
  if (engentPlay_ && isPlay_ && !playing) doPlay(false);
  if (!engentPlay_ && isPlay_ && playing) doPlay(true);
  engentPlay_ = playing;
}

}  // namespace mech
