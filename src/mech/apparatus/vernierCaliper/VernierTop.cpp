/*
 * Builds the sliding jaw and everything that rides on it: the outline, three stacked vernier
 * pictures, the lock button, the reading label and the magnifier. Drags and button presses are
 * handed to the owning caliper, which is held weakly, so they do nothing once it is gone.
 * showLocked() and showReading() put the lock state and the reading on screen. The constructor
 * makes the pictures and the magnifier, so setKdx() and precision() work before init(), while the
 * button and labels exist only after it.
 */
#include "mech/apparatus/vernierCaliper/VernierTop.h"

#include "mech/event/DragEvent.h"
#include "mech/apparatus/vernierCaliper/VernierEvent.h"
#include "mech/util/ControlsViewUtil.h"
#include "mech/apparatus/vernierCaliper/VernierCaliper.h"
#include "mech/apparatus/vernierCaliper/VernierFangDa.h"
#include "physics/model/Locale.h"

namespace mech {

namespace {

constexpr const char* kVernierNames[3] = {"ten", "twenty", "fifty"};
// Same order as the names above; both are indexed by precision.
constexpr double kVernierScale[3] = {VernierTop::tenS, VernierTop::twS, VernierTop::fifS};
// Vernier picture when the atlas lacks it: 50 divisions of 3 px and margins.
constexpr double kVernierWidth = 160, kVernierHeight = 30, kVernierY = 94;
constexpr double kButtonX = 83.5, kButtonY = -35, kLabelX = 133.5, kHintY = -65;
constexpr double kFangDaX = -100, kFangDaY = -240;
// Texts are white: they stand on the dark bench.
constexpr std::uint32_t kTextColour = 0xFFFFFF;

}  // namespace

std::shared_ptr<VernierTop> VernierTop::create() { return std::shared_ptr<VernierTop>(new VernierTop()); }

VernierTop::VernierTop() {
  // The edge at x 0 from y 21 to 261 is the measuring face; the point at y 0 tops the small tab
  // above the jaw.
  VernierCaliper::outline(*this, {{183.95, 21}, {108.95, 21}, {108.95, 0}, {81.95, 0}, {81.95, 21}, {0, 21},
                                  {0, 261}, {27.95, 234}, {51.95, 128}, {183.95, 128}});
  addChild(VernierCaliper::picture("body_top", 184, 262));
  for (int i = 0; i < 3; ++i) {
    auto v = VernierCaliper::picture(kVernierNames[i], kVernierWidth, kVernierHeight);
    v->setY(kVernierY);
    v->setScaleX(kVernierScale[i]);
    v->setScaleY(kVernierScale[i]);
    // All three pictures lie in the same place and alpha picks the one seen; it starts with 10
    // divisions, as precision 0 does.
    v->setAlpha(i == 0 ? 1 : 0);
    v->setTouchable(false);
    addChild(v);
    _verniers[i] = v;
  }
  _fangda = VernierFangDa::create();
  _fangda->setX(kFangDaX);
  _fangda->setY(kFangDaY);
  _fangda->setVisible(false);
  _fangda->setTouchable(false);
  addChild(_fangda);
}

void VernierTop::init() {
  // A repeated init() must not add the listeners, button and labels a second time, so the rest
  // runs only when this call made the body.
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!fresh || !_body) return;
  // The jaw may slide but must not turn, or its face would no longer be parallel to the fixed one.
  _body->setAllowRotation(false);
  // The jaw stores these listeners itself; a strong pointer in them would keep it alive for good.
  std::weak_ptr<VernierTop> weak = std::static_pointer_cast<VernierTop>(shared_from_this());
  _beginListener = addEventListener(DragEvent::BEGIN, [weak](platform::display::Event&) {
    if (auto self = weak.lock())
      if (auto owner = self->vernier.lock()) owner->jawDragBegin();
  });
  _endListener = addEventListener(DragEvent::END, [weak](platform::display::Event&) {
    if (auto self = weak.lock())
      if (auto owner = self->vernier.lock()) owner->jawDragEnd();
  });

  _skinOpen = VernierCaliper::picture("lock0000", 44, 44);
  _skinLocked = VernierCaliper::picture("lock0001", 44, 44);
  platform::ui::ButtonParams params;
  params.defaultSkin = {};
  params.downSkin = {};
  _button = platform::ui::Button::create(params);
  _button->setDefaultSkin(_skinOpen);
  _button->setX(kButtonX);
  _button->setY(kButtonY);
  _buttonListener = _button->addEventListener("triggered", [weak](platform::display::Event&) {
    if (auto self = weak.lock())
      if (auto owner = self->vernier.lock()) owner->toggleLock();
  });
  addChild(_button);

  _label = ControlsViewUtil::createLabel("Arial", 24, kTextColour);
  _label->setX(kLabelX);
  _label->setY(kButtonY);
  _label->setTouchable(false);
  addChild(_label);
  // The hint may have been dismissed before the parts were built, in which case it is never made.
  if (!_hintGone) {
    _hint = ControlsViewUtil::createLabel("Arial", 20, kTextColour);
    _hint->setText(physics::Locale::getInstance().getProperty("vernier_lock_hint"));
    _hint->setX(kButtonX);
    _hint->setY(kHintY);
    _hint->setTouchable(false);
    addChild(_hint);
  }
}

void VernierTop::destory() {
  if (_beginListener) removeEventListener(DragEvent::BEGIN, _beginListener);
  if (_endListener) removeEventListener(DragEvent::END, _endListener);
  if (_button && _buttonListener) _button->removeEventListener("triggered", _buttonListener);
  // Cleared ids make a second call skip the removals.
  _beginListener = _endListener = _buttonListener = 0;
  MechanicsBase::destory();
}

// Moves all three pictures, hidden ones included, so that a later change of precision needs no new
// placement.
void VernierTop::setKdx(double value) {
  kd_x = value;
  for (auto& v : _verniers) v->setX(value - kZeroInPicture);
}

void VernierTop::precision(int selected) {
  // An index outside 0 to 2 leaves the current vernier showing.
  if (selected < 0 || selected > 2) return;
  _shown = selected;
  for (int i = 0; i < 3; ++i) _verniers[i]->setAlpha(i == selected ? 1 : 0);
  // A visible magnifier means the caliper is locked with a reading on show, which must be taken
  // again for the new least count.
  if (_fangda->visible())
    if (auto owner = vernier.lock()) owner->takeReading();
}

void VernierTop::removeHint() {
  // Remembered even when no label exists yet, so that init() leaves it out.
  _hintGone = true;
  if (_hint) _hint->removeFromParent();
}

void VernierTop::showLocked(bool locked) {
  _fangda->setVisible(locked);
  if (_button) _button->setDefaultSkin(locked ? _skinLocked : _skinOpen);
  VernierEvent e(locked ? VernierEvent::SCALE_BIG_RULER : VernierEvent::SCALE_BACK_RULER);
  // Sent after the magnifier and button have changed, so listeners find the new state in place.
  dispatchEvent(e);
  // Only unlocking touches the text; on locking, showReading() fills it.
  if (!locked && _label) _label->setText("");
}

void VernierTop::showReading(const VernierReading::Result& r) {
  if (_label) _label->setText(r.label());
  // The magnifier gets the text without "mm": with the unit the layout could not parse it and
  // would draw 0.
  _fangda->draw(unsigned(r.type), r.text);
}

}  // namespace mech
