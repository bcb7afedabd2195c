/*
 * Assembles the apparatus from pictures and lets a ResonanceModel move it. Touches on the knob and
 * clicks on the switch area change only the model's inputs and their displays; the motion itself
 * comes from frame(), which steps the model and copies its positions to heads, masses and springs.
 * The frame and click listeners live from added() to removed(), while the knob's listener is set
 * once in build(). Loading a record goes through the same model and displays, so picture and state
 * stay in step.
 */
#include "mech/apparatus/resonance/SpringSystem.h"

#include "mech/MechEngine.h"
#include "mech/util/BuiltInAtlas.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/model/Locale.h"
#include "platform/display/TouchEvent.h"
#include "mech/util/ImageUtil.h"

namespace mech {

namespace display = platform::display;
using display::Point;

namespace {

constexpr const char* kAtlas = physics::ThermalTextureStr::SPRING_SYSTEM;
constexpr double kMassX[2] = {130, 433};
constexpr double kHeadX[2] = {156, 459};
constexpr double kMassHook[2] = {43, 44};          // springs meet a mass this far right of its x
constexpr double kHeadHookX = 19, kHeadHookY = 154;  // and a head here
constexpr double kUpperHookY = 24, kLowerHookY = 46;
constexpr double kBaseY = 850;
constexpr double kBuildMassY = 440, kBuildBaseY = 877;  // where the springs are counted
constexpr double kBeltX[2] = {336, 356}, kBeltY[2] = {93, 38}, kBeltH[2] = {84, 96};
constexpr std::uint32_t xianColor = 0x666666;
constexpr double kDashW = 6;

}  // namespace

// build() is kept out of the constructor because it calls shared_from_this(), which needs a
// shared_ptr that already owns the object.
std::shared_ptr<SpringSystem> SpringSystem::create() {
  auto s = std::shared_ptr<SpringSystem>(new SpringSystem());
  s->build();
  return s;
}

// Runs before build() asks the atlas for its pictures.
SpringSystem::SpringSystem() { BuiltInAtlas::ensure(kAtlas, "bg"); }

SpringSystem::~SpringSystem() = default;

void SpringSystem::build() {
  comp_ = display::Sprite::create();
  auto place = [this](std::shared_ptr<display::DisplayObject> o, double x, double y) {
    o->setX(x);
    o->setY(y);
    comp_->addChild(o);
    return o;
  };
  place(getImage(kAtlas, "bg"), 0, 40);
  place(getImage(kAtlas, "jidong"), 190, 35);
  for (int i = 0; i < 2; ++i) {
    belts_[i] = display::Canvas::create();
    belts_[i]->setTouchable(false);
    place(belts_[i], kBeltX[i], kBeltY[i]);
  }
  switchClip_ = ImageUtil::clipOr(getTextures(kAtlas, "openBtn"), 60);
  // Stopped so that the clip shows just the frame toggleSwitch() sets: 0 for off, 1 for on.
  switchClip_->stop();
  place(switchClip_, 84, 855);
  knob_ = SpringSyBtn::create();
  knob_->setName("button_springSyBtn");
  place(knob_, 520, 830);
  switchArea_ = display::Quad::create(100, 65, 0xFFFFFF);
  switchArea_->setAlpha(0);
  switchArea_->setName("button_openBtnBack");
  place(switchArea_, 64, 835);
  heads_[0] = getImage(kAtlas, "lunls");
  heads_[1] = getImage(kAtlas, "lunrs");
  for (int i = 0; i < 2; ++i) {
    heads_[i]->setTouchable(false);
    place(heads_[i], kHeadX[i], model_.heads[i].y);
  }
  // The springs are counted with both masses at 440 and the base at 877.
  for (int i = 0; i < 2; ++i) {
    const double hx = kHeadX[i] + kHeadHookX, mx = kMassX[i] + kMassHook[i];
    // The length here fixes the number of zigzags for good: the upper spring runs from y 195 to
    // 464, 269 / 8 gives 33, and the lower one from 486 to 877, 391 / 8 gives 48. Measured at the
    // resting places, 460 and 850, they would get 36 and 43.
    springs_[2 * i] = SpringSyComp::create({hx, model_.heads[i].y + kHeadHookY}, {mx, kBuildMassY + kUpperHookY});
    springs_[2 * i + 1] = SpringSyComp::create({mx, kBuildMassY + kLowerHookY}, {hx, kBuildBaseY});
  }
  // Added after the heads and before the masses, so the springs are drawn over the former and
  // behind the latter.
  for (auto& s : springs_) comp_->addChild(s);
  masses_[0] = getImage(kAtlas, "ma2");
  masses_[1] = getImage(kAtlas, "ma1");
  for (int i = 0; i < 2; ++i) {
    masses_[i]->setTouchable(false);
    place(masses_[i], kMassX[i], model_.masses[i].y);
  }
  speedText_ = display::TextField::create(170, 30, "");
  speedText_->setFontName("微软雅黑");
  speedText_->setFontSize(20);
  speedText_->setHAlign("left");
  speedText_->setColor(0xFFFFFF);
  speedText_->setTouchable(false);
  place(speedText_, 277, 785);
  showSpeed();
  addChild(comp_);
  // Moves the springs from the counting positions to the model's own masses and the base at 850.
  redraw();
  for (int i = 0; i < 2; ++i) drawBelt(i);

  // The callbacks are held by this object and its child, so a strong pointer in them would form a
  // cycle and keep the apparatus alive.
  std::weak_ptr<SpringSystem> weak = std::static_pointer_cast<SpringSystem>(shared_from_this());
  onSwitch_ = EventUtil::callback([weak](display::TouchEvent&) {
    if (auto self = weak.lock()) self->toggleSwitch();
  });
  knob_->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    auto self = weak.lock();
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (!self || !te) return;
    auto t = te->getTouch(*self->knob_);
    if (!t) return;
    if (t->phase() == display::TouchPhase::Began) {
      self->setCannotSystemDrag(true);
      self->fingerX_ = t->globalX();
    } else if (t->phase() == display::TouchPhase::Moved) {
      // A move with no horizontal change turns the knob down.
      self->turnKnob(t->globalX() > self->fingerX_ ? 2 : -2);
      // Updated on each move, so the next one is compared with the last position and not with
      // where the touch began.
      self->fingerX_ = t->globalX();
    } else if (t->phase() == display::TouchPhase::Ended) {
      self->setCannotSystemDrag(false);
    }
  });
}

void SpringSystem::added(display::Event&) {
  // A second call without removed() in between must not add another frame listener, or the model
  // would step twice a frame.
  if (hasEventListener(display::Event::ENTER_FRAME)) return;
  std::weak_ptr<SpringSystem> weak = std::static_pointer_cast<SpringSystem>(shared_from_this());
  addEventListener(display::Event::ENTER_FRAME, [weak](display::Event&) {
    if (auto self = weak.lock()) self->frame();
  });
  EventUtil::addClickTouchEvent(switchArea_, onSwitch_);
}

// Shows the whole-number speed, not the dial value. One speed step takes 6.25 knob steps, so the
// text can stay the same while the dial turns.
void SpringSystem::showSpeed() {
  speedText_->setText(physics::Locale::getInstance().formatted("resonance_speed", {std::to_string(model_.quanNum())}));
}

void SpringSystem::toggleSwitch() {
  model_.isOpen = !model_.isOpen;
  switchClip_->setCurrentFrame(model_.isOpen ? 1 : 0);
}

// With n = 2 the knob moves one step of 0.4 and the dial 0.12°, however far the finger went.
void SpringSystem::turnKnob(double n) {
  model_.addNum(n);
  knob_->show(model_.knobValue());
  showSpeed();
}

void SpringSystem::frame() {
  if (!MechEngine::getInstance().play()) return;
  const bool beltsRun = model_.headSpeed() > 0;
  model_.step();
  // Needed with the motor off too, since the masses may still be easing back to rest.
  redraw();
  if (beltsRun)
    for (int i = 0; i < 2; ++i) drawBelt(i);
}

void SpringSystem::redraw() {
  for (int i = 0; i < 2; ++i) {
    heads_[i]->setY(model_.heads[i].y);
    masses_[i]->setY(model_.masses[i].y);
    const double hx = kHeadX[i] + kHeadHookX, mx = kMassX[i] + kMassHook[i], my = model_.masses[i].y;
    springs_[2 * i]->fresh({hx, model_.heads[i].y + kHeadHookY}, {mx, my + kUpperHookY});
    springs_[2 * i + 1]->fresh({mx, my + kLowerHookY}, {hx, kBaseY});
  }
}

void SpringSystem::drawBelt(int i) {
  auto& g = belts_[i]->graphics();
  g.clear();
  g.lineStyle(1, xianColor, 1);
  // The offset stays below the gap of 10, so shifting the first dash makes the whole row seem to
  // run. Offset 3 on the belt of height 84 puts dashes at 3, 13 and so on to 83.
  for (double y = model_.belts[i].offset; y < kBeltH[i]; y += ResonanceModel::kXianGap) {
    g.moveTo(0, y);
    g.lineTo(kDashW, y);
  }
}

void SpringSystem::removed(display::Event& event) {
  // Clears the listener that added() checks for, so adding the apparatus again sets up both frame
  // and click handling.
  removeEventListeners(display::Event::ENTER_FRAME);
  if (switchArea_) EventUtil::removeClickTouchEvent(switchArea_, onSwitch_);
  EABase::removed(event);
}

platform::core::Value SpringSystem::getData() {
  Value record = EABase::getData();
  // Saved as a multiple of 0.4, so loading finds the same knob step again: 157 steps give 62.8,
  // which rounds back to 157. Positions of heads and masses are not stored.
  record["knob"] = model_.knobValue();
  record["isOpen"] = model_.isOpen;
  return record;
}

void SpringSystem::setData(const Value& record) {
  EABase::setData(record);
  if (record["knob"].isNumber()) {
    model_.setKnobValue(record["knob"].toNumber());
    knob_->show(model_.knobValue());
    showSpeed();
  }
  // Toggles only on a difference, so loading the same record twice does not flip the switch, and
  // the clip changes along with the flag. A missing key leaves the switch as it is.
  if (record["isOpen"].isBool() && record["isOpen"].asBool() != model_.isOpen) toggleSwitch();
}

}  // namespace mech
