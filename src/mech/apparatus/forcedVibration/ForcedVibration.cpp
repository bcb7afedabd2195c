/*
 * Turns the pull on one ball into a swing that the other four gradually pick up, and feeds all
 * five shifts to a waveform panel. Touches change only offsets, targets and flags; the frame
 * handler does the moving, following the finger while isReady_ is set and stepping the swing while
 * isStart_ is set. baiIndex_ names the driving ball and offAry_ holds the current offsets. A new
 * pull is accepted only after stop, because touches are ignored during a run.
 */
#include "mech/apparatus/forcedVibration/ForcedVibration.h"

#include <algorithm>
#include <cmath>

#include "mech/MechEngine.h"
#include "mech/util/ControlsViewUtil.h"
#include "physics/data/AppStr.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/model/Locale.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Utf8.h"

namespace mech {

namespace display = platform::display;

namespace {
constexpr const char* kAtlas = physics::ThermalTextureStr::FORCED_VIBRATION;
constexpr int kBigBall = 3;
constexpr double kStopX = 350, kWaveX = 575, kButtonY = 730, kButtonW = 150;
constexpr double kStringWidth = 3, kStringAlpha = 0.7;
constexpr std::uint32_t kStringColour = 0xFFFFFF;
}  // namespace

std::shared_ptr<ForcedVibration> ForcedVibration::create() {
  return std::shared_ptr<ForcedVibration>(new ForcedVibration());
}

ForcedVibration::ForcedVibration() {
  bg_ = getImage(kAtlas, "bg");
  if (bg_) addChild(bg_);
  allLine_ = display::Canvas::create();
  allLine_->setTouchable(false);
  addChild(allLine_);
  auto& locale = physics::Locale::getInstance();
  auto button = [this](const std::string& label, double x) {
    // Two characters are spread over the button; a longer caption is not.
    const bool spread = platform::ui::utf8::decode(label).size() <= 2;
    auto b = ControlsViewUtil::simpleButton(
        label, 30, [spread](platform::ui::ButtonParams& p) { p.labelOffsetX = spread ? 10 : 0; },
        [spread](platform::ui::TextFormat& f) { f.setLetterSpacing(spread ? 20 : 0); });
    b->setX(x);
    b->setY(kButtonY);
    b->setWidth(kButtonW);
    addChild(b);
    return b;
  };
  stopBtn_ = button(locale.getProperty("pendulum_stop"), kStopX);
  waveBtn_ = button(locale.getProperty("pendulum_wave"), kWaveX);
  stopBtn_->addEventListener(display::Event::TRIGGERED, [this](display::Event&) { stop(); });
  waveBtn_->addEventListener(display::Event::TRIGGERED, [this](display::Event&) { toggleWaveform(); });
  for (int i = 0; i < kBalls; ++i) {
    // The string's length is added to its upper end to get the rest height: ball 0 rests at 43.75
    // + 255 = 298.75.
    auto ball = VibrationBall::create(getImage(kAtlas, i == kBigBall ? "bigBall" : "smallBall"), lenAry[i], i,
                                      pAry[i].x, pAry[i].y + lenAry[i]);
    ball->addEventListener(display::TouchEvent::TOUCH, [this, i](display::Event& e) { onBallTouch(i, e); });
    addChild(ball);
    balls_[i] = ball;
  }
  // Reads every ball's position, so it has to follow the loop that fills balls_.
  drawLines();
  frameId_ = addEventListener(display::Event::ENTER_FRAME, [this](display::Event&) { onFrame(); });
}

ForcedVibration::~ForcedVibration() = default;

std::optional<ForcedVibration::Point> ForcedVibration::footholdGlobalPoint() const {
  return Point{physics::AppStr::W / 2, physics::AppStr::H() / 2};
}

// Pulling a 442 ball to 600 gives the 380 ball r = 62 / 442 = 0.14 and a target near −156, while
// the 255 ball gets about −51. The result is negative whichever way the driver was pulled. A
// driver length of 0 counts as no difference.
double ForcedVibration::targetOffset(int driverLen, int len, double offset) {
  const double dL = std::abs(driverLen - len);
  const double r = driverLen > 0 ? dL / driverLen : 0;
  return -std::max(kLeastTarget, 0.5 * std::abs(offset) / std::pow(1 + r, 5));
}

void ForcedVibration::added(display::Event&) {
  // The panel needs a parent to stand in, so it is made here and not in the constructor, and only
  // once.
  if (wave_) return;
  auto* shell = parent();
  if (!shell) return;
  wave_ = VibrationWaveform::create(getImage(kAtlas, "photo"), getTexture(kAtlas, "grid"));
  wave_->setVisible(false);
  // Index 0 puts the panel behind the parent's other children. As a sibling it does not move with
  // the apparatus, so onFrame copies the position again each frame.
  shell->addChildAt(wave_, 0);
  wave_->setX(x() + kPanelX);
  wave_->setY(y() + kPanelY);
}

void ForcedVibration::removed(display::Event& e) {
  EABase::removed(e);
  if (frameId_) removeEventListener(display::Event::ENTER_FRAME, frameId_);
  frameId_ = 0;
  for (auto& b : balls_) b->removeEventListeners(display::TouchEvent::TOUCH);
  for (auto& b : {stopBtn_, waveBtn_}) {
    b->removeEventListeners(display::Event::TRIGGERED);
    b->removeFromParent(true);
  }
  if (wave_) {
    wave_->destory();
    wave_->removeFromParent(true);
  }
}

void ForcedVibration::drawLines() {
  auto& g = allLine_->graphics();
  g.clear();
  g.lineStyle(kStringWidth, kStringColour, kStringAlpha);
  for (int i = 0; i < kBalls; ++i) {
    // The centre comes back in global coordinates and is converted to the canvas's own, which
    // keeps the strings tied to the balls wherever the apparatus stands.
    const auto c = allLine_->globalToLocal(balls_[i]->centerP());
    g.moveTo(pAry[i].x, pAry[i].y);
    g.lineTo(c.x, c.y);
  }
}

void ForcedVibration::onBallTouch(int i, display::Event& e) {
  auto* te = dynamic_cast<display::TouchEvent*>(&e);
  if (!te || isStart_) return;
  auto& ball = *balls_[i];
  if (te->getTouch(ball, display::TouchPhase::Began)) {
    setCannotSystemDrag(true);
    isReady_ = true;
    baiIndex_ = i;
  }
  if (!isReady_ || i != baiIndex_) return;
  if (auto t = te->getTouch(ball, display::TouchPhase::Moved)) {
    const double dx = t->globalX() - t->previousGlobalX(), dy = t->globalY() - t->previousGlobalY();
    const double step = std::hypot(dx, dy);
    double& o = offAry_[i];
    // The full length of the movement counts, but only dx gives its sign: a move of (3, 4) adds 5
    // and (−3, 4) takes 5 away. A purely vertical move counts as negative.
    o = std::clamp(o + (dx > 0 ? step : -step), double(-MaxDragLen), double(MaxDragLen));
  }
  if (te->getTouch(ball, display::TouchPhase::Ended)) {
    // A tap may begin and end within one frame: the targets are taken
    // from the release as well.
    aimDriven();
    isReady_ = false;
    isStart_ = true;
    trueMaxlen_ = offAry_[i];
    // The driver's amplitude decays no further than about this half: a release at 600 falls to 300
    // in some 3000 running frames.
    heng_ = trueMaxlen_ / 2;
    if (wave_) wave_->reset();
    setCannotSystemDrag(false);
  }
}

void ForcedVibration::onFrame() {
  if (wave_) {
    wave_->setX(x() + kPanelX);
    wave_->setY(y() + kPanelY);
  }
  if (isReady_) {
    aimDriven();
    balls_[baiIndex_]->place(offAry_[baiIndex_], ang_);
    drawLines();
  }
  // Pausing stops phase and amplitude together, while the panel still follows the apparatus.
  if (isStart_ && MechEngine::getInstance().play()) runFrame();
}

void ForcedVibration::aimDriven() {
  const double drive = offAry_[baiIndex_];
  const int L = lenAry[baiIndex_];
  for (int i = 0; i < kBalls; ++i) {
    if (i == baiIndex_) continue;
    // This is the value poNum must reach before the ball moves. With a 442 driver the other 442
    // ball waits for 5, about 25 frames, and the 380 ball for 67, about 335 frames.
    balls_[i]->lenCha = std::abs(L - lenAry[i]) + 5;
    balls_[i]->maxOff = targetOffset(L, lenAry[i], drive);
  }
}

void ForcedVibration::runFrame() {
  const int clock = int(MechEngine::getInstance().getTimer());
  // The first running frame stores the clock, so plotted time starts at 0 in each run. stop clears
  // the flag.
  if (!isTime_) {
    isTime_ = true;
    time_ = clock;
  }
  const int t = clock - time_;
  // The phase advances per frame and not by the clock; a full swing takes about 209 frames.
  ang_ += speed;
  // The sign of the release offset is kept, and the bound at 0 stops a small amplitude from
  // crossing to the other side.
  if (std::abs(trueMaxlen_) > std::abs(heng_))
    trueMaxlen_ = trueMaxlen_ > 0 ? std::max(0.0, trueMaxlen_ - kDriverDecay) : std::min(0.0, trueMaxlen_ + kDriverDecay);
  auto plot = [this, t](int i) {
    if (wave_) wave_->draw(i, t, balls_[i]->x() - balls_[i]->orignX);
  };
  auto& driver = *balls_[baiIndex_];
  offAry_[baiIndex_] = trueMaxlen_ * std::cos(ang_);
  driver.place(offAry_[baiIndex_], ang_);
  plot(baiIndex_);
  for (int i = 0; i < kBalls; ++i) {
    if (i == baiIndex_) continue;
    auto& b = *balls_[i];
    b.poNum += kDelayStep;
    if (b.poNum < b.lenCha) {
      // A waiting ball still plots a flat line, so its trace covers the same time as the others.
      if (wave_) wave_->draw(i, t, 0);
      continue;
    }
    // getAS raises the ball's speed on each call, so call it once per frame. The factor climbs to
    // 1, and the ball's phase then equals the driver's.
    const double a = ang_ * b.getAS();
    b.ang = a;
    const double cap = std::abs(b.maxOff);
    // The amplitude grows from 0 towards maxOff and is held there; a target of −156 takes about
    // 1100 frames.
    b.offX = std::clamp(b.offX + (b.maxOff < 0 ? -kDrivenGrowth : kDrivenGrowth), -cap, cap);
    offAry_[i] = b.offX * std::cos(a);
    b.place(offAry_[i], a);
    plot(i);
  }
  drawLines();
}

// Returns the balls to rest but leaves the traces on the panel; they are cleared at the next
// release. Old targets and delays stay until the next pull overwrites them.
void ForcedVibration::stop() {
  isReady_ = isStart_ = isTime_ = false;
  ang_ = 0;
  trueMaxlen_ = 0;
  offAry_.fill(0);
  for (auto& b : balls_) b->reset();
  drawLines();
}

void ForcedVibration::toggleWaveform() {
  if (wave_) wave_->setVisible(!wave_->visible());
}

}  // namespace mech
