/*
 * Shows a ball, spring, dotted strip and crank driven by a step model, with buttons for the strip
 * and scissors for the string. create runs the constructor and then build, which lays out the
 * parts; buttons and taps change the model and then bring the crank clip in line with it. onFrame
 * advances the model once per played frame and copies its ball and dots to the pictures. A tapped
 * cut takes two stages: the parts are hidden at once and disposed of at the next onFrame. The
 * clips run through a shared juggler, which removed takes them out of.
 */
#include "mech/apparatus/harmonicTracer/JianXieYDY.h"

#include <cmath>
#include <numbers>

#include "mech/MechEngine.h"
#include "mech/util/BuiltInAtlas.h"
#include "mech/util/ControlsViewUtil.h"
#include "mech/util/EventUtil.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/model/Locale.h"
#include "platform/display/Juggler.h"
#include "platform/display/Quad.h"
#include "mech/util/ImageUtil.h"

namespace mech {

namespace display = platform::display;
namespace ui = platform::ui;

namespace {

constexpr const char* kAtlas = physics::ThermalTextureStr::JIAN_XIE_YDY_TEXTURE;
constexpr double kQuarter = std::numbers::pi / 2;
// Layout places of the parts (the layout before it is turned).
constexpr double kGanX = 437, kGanY = 657.95;
constexpr double kSpringY = 193.05;
constexpr double kLineX = 295.6, kLineY = 203.1;
constexpr double kScissorsX = 327, kScissorsW = 75, kScissorsH = 46;
constexpr double kTipX = 410, kTipY = 74;
constexpr double kButtonX = 65, kButtonW = 100, kButtonH = 40;
constexpr double kButtonY[3] = {300, 420, 540};
constexpr double kDotClipBottom = 670;
constexpr double kClipRate = 12;  // frames per second of the crank and scissors clips

// Records: a strip speed is one of the two the buttons set, or 0.
double knownSpeed(double s) {
  // Any number but SPED2 and 0 becomes SPED1, so a record cannot bring in a third speed.
  return s == TracerModel::SPED2 ? TracerModel::SPED2 : s == 0 ? 0 : TracerModel::SPED1;
}

}  // namespace

std::shared_ptr<JianXieYDY> JianXieYDY::create() {
  // build calls shared_from_this, which needs an owning shared_ptr, so it has to wait until the
  // constructor is done.
  auto t = std::shared_ptr<JianXieYDY>(new JianXieYDY());
  t->build();
  return t;
}

JianXieYDY::JianXieYDY() { BuiltInAtlas::ensure(kAtlas, "bg"); }

JianXieYDY::~JianXieYDY() = default;

void JianXieYDY::build() {
  auto& locale = physics::Locale::getInstance();
  layout_ = display::Sprite::create();
  gan_ = ImageUtil::clipOr(getTextures(kAtlas, "gan"), kClipRate);
  gan_->setX(kGanX);
  gan_->setY(kGanY);
  gan_->stop();
  layout_->addChild(gan_);
  bg_ = getImage(kAtlas, "bg");
  layout_->addChild(bg_);
  tanhuang_ = getImage(kAtlas, "tanhuang");
  tanhuang_->setX(TracerModel::kSpringX);
  tanhuang_->setY(kSpringY);
  layout_->addChild(tanhuang_);
  dotCon_ = display::Sprite::create();
  dotCon_->setTouchable(false);
  // Dots are clipped to the strip's window, so a picture past y 670 does not show even while it is
  // still in dots_.
  dotCon_->setClipRect(display::Rectangle{0, 0, bg_->width(), kDotClipBottom});
  layout_->addChild(dotCon_);
  ball_ = getImage(kAtlas, "ball0001");
  ball_->setTouchable(false);
  layout_->addChild(ball_);
  line_ = getImage(kAtlas, "line");
  line_->setX(kLineX);
  line_->setY(kLineY);
  layout_->addChild(line_);

  std::weak_ptr<JianXieYDY> weak = std::static_pointer_cast<JianXieYDY>(shared_from_this());
  const std::string labels[3] = {locale.getProperty("tracer_single"), locale.getProperty("tracer_double"),
                                 locale.getProperty("tracer_stop")};
  void (JianXieYDY::*actions[3])() = {&JianXieYDY::singleSpeed, &JianXieYDY::doubleSpeed, &JianXieYDY::stopStrip};
  for (int i = 0; i < 3; ++i) {
    auto b = ControlsViewUtil::simpleButton(labels[i], 22);
    b->setWidth(kButtonW);
    b->setHeight(kButtonH);
    // This quarter turn cancels the layout's −90°, so the labels read upright.
    b->setRotation(kQuarter);
    b->setX(kButtonX);
    b->setY(kButtonY[i]);
    auto action = actions[i];
    b->addEventListener(display::Event::TRIGGERED, [weak, action](display::Event&) {
      if (auto self = weak.lock()) ((*self).*action)();
    });
    layout_->addChild(b);
    buttons_.push_back(b);
  }

  lineBtn_ = display::Sprite::create();
  lineBtn_->setName("lineBtn");
  auto area = display::Quad::create(kScissorsW, kScissorsH, 0xFFFFFF);
  area->setAlpha(0);
  lineBtn_->addChild(area);
  jiandao_ = ImageUtil::clipOr(getTextures(kAtlas, "jiandao"), kClipRate);
  lineBtn_->addChild(jiandao_);
  lineBtn_->setX(kScissorsX);
  lineBtn_->setY(kLineY - 20);
  layout_->addChild(lineBtn_);
  onCut_ = EventUtil::callback([weak](display::TouchEvent&) {
    if (auto self = weak.lock()) self->cut();
  });
  EventUtil::addClickTouchEvent(lineBtn_, onCut_);

  tip_ = display::TextField::create(420, 36, locale.getProperty("tracer_tip"));
  tip_->setFontName("Arial");
  tip_->setFontSize(25);
  tip_->setColor(0x333333);
  tip_->setHAlign("left");
  tip_->setTouchable(false);
  tip_->setRotation(kQuarter);
  tip_->setX(kTipX);
  tip_->setY(kTipY);
  layout_->addChild(tip_);

  // Turning takes a layout point (x, y) to (y, −x), and the shift below to (y, width − x), so a
  // larger ball x shows higher up.
  layout_->setRotation(-kQuarter);
  // Turned, the layout stands above its origin: it is moved down onto the
  // origin, so that the bench, which centres an item by its size, places the
  // tracer about its middle.
  layout_->setY(bg_->width());
  addChild(layout_);
  placeBall();
  jiandao_->play();
}

void JianXieYDY::added(display::Event& event) {
  PhysicsBase::added(event);
  // The scissors keep their own animation while the tracer is on the stage.
  auto& juggler = platform::display::Juggler::instance();
  if (jiandao_ && !juggler.contains(jiandao_.get())) juggler.add(jiandao_);
  syncCrank();
}

void JianXieYDY::placeBall() {
  ball_->setX(model_.ball.x);
  ball_->setY(model_.ball.y);
  // The spring reaches from its fixed end to the ball; the floor of 1 keeps the width positive if
  // the ball comes up to that end.
  tanhuang_->setWidth(std::max(1.0, model_.ball.x - TracerModel::kSpringX));
}

void JianXieYDY::singleSpeed() {
  model_.singleSpeed();
  syncCrank();
}

void JianXieYDY::doubleSpeed() {
  model_.doubleSpeed();
  syncCrank();
}

void JianXieYDY::stopStrip() {
  model_.stop();
  syncCrank();
}

void JianXieYDY::cut() {
  // The string can be cut once; a later call must not restart the motion or set the disposal
  // pending again.
  if (model_.ballIsMove) return;
  model_.cut();
  syncCrank();
  showCut();
}

void JianXieYDY::showCut() {
  // The tap that cuts is still being delivered through the scissors: they
  // leave now and are disposed of at the next frame, so that the touch
  // still reaches the bench (which records the step for undo).
  for (auto part : {std::static_pointer_cast<display::DisplayObject>(lineBtn_),
                    std::static_pointer_cast<display::DisplayObject>(line_),
                    std::static_pointer_cast<display::DisplayObject>(tip_)})
    if (part) {
      part->setVisible(false);
      part->setTouchable(false);
    }
  cutPending_ = true;
}

void JianXieYDY::disposeCut() {
  cutPending_ = false;
  // The clip leaves the juggler before jiandao_ is reset below, as its raw pointer is needed to
  // find it there.
  if (jiandao_) platform::display::Juggler::instance().remove(jiandao_.get());
  if (lineBtn_) {
    EventUtil::removeClickTouchEvent(lineBtn_, onCut_);
    lineBtn_->removeFromParent(true);
  }
  if (line_) line_->removeFromParent(true);
  if (tip_) tip_->removeFromParent(true);
  line_.reset();
  tip_.reset();
  lineBtn_.reset();
  jiandao_.reset();
}

// play and stop set whether the clip runs, but only a clip in the juggler advances, so a turning
// crank needs both. Call this after a change to the strip's setting.
void JianXieYDY::syncCrank() {
  auto& juggler = platform::display::Juggler::instance();
  if (model_.crankTurns()) {
    if (!juggler.contains(gan_.get())) juggler.add(gan_);
    gan_->play();
  } else {
    gan_->stop();
  }
}

void JianXieYDY::onFrame(display::Event&) {
  // Done before the pause test, so a cut made while paused is also cleared away at the next frame.
  if (cutPending_) disposeCut();
  auto& juggler = platform::display::Juggler::instance();
  if (!MechEngine::getInstance().play()) {
    // The crank stands still with the experiment; the scissors keep their own animation.
    if (model_.speed != 0) juggler.remove(gan_.get());
    return;
  }
  if (model_.speed != 0 && !juggler.contains(gan_.get())) juggler.add(gan_);
  const auto change = model_.step();
  // dots_ mirrors model_.dots, oldest first. With three pictures, one dropped and one added, the
  // front goes, two remain and the new one takes index 2, matching the model again.
  for (int i = 0; i < change.dropped && !dots_.empty(); ++i) {
    dots_.front()->removeFromParent(true);
    dots_.erase(dots_.begin());
  }
  if (change.added) {
    auto dot = getImage(kAtlas, "dot");
    dot->setPivotX(dot->width() / 2);
    dot->setPivotY(dot->height() / 2);
    dotCon_->addChild(dot);
    dots_.push_back(dot);
  }
  for (std::size_t i = 0; i < dots_.size() && i < model_.dots.size(); ++i) {
    dots_[i]->setX(model_.dots[i].x);
    dots_[i]->setY(model_.dots[i].y);
  }
  placeBall();
}

void JianXieYDY::removed(display::Event& event) {
  auto& juggler = platform::display::Juggler::instance();
  // Clips left in the shared juggler would go on being advanced off the stage; the scissors are
  // null once a cut is disposed of, hence the tests.
  if (gan_) juggler.remove(gan_.get());
  if (jiandao_) juggler.remove(jiandao_.get());
  if (lineBtn_) EventUtil::removeClickTouchEvent(lineBtn_, onCut_);
  PhysicsBase::removed(event);
}

platform::core::Value JianXieYDY::getData() {
  Value record = PhysicsBase::getData();
  record["ballIsMove"] = model_.ballIsMove;
  record["speed"] = model_.speed;
  record["isMove"] = model_.isMove;
  return record;
}

void JianXieYDY::setData(const Value& record) {
  PhysicsBase::setData(record);
  // Speed comes first because isMove depends on it: speed 0 with isMove true loads as standing.
  // Missing or wrongly typed keys leave the model as it is.
  if (record["speed"].isNumber() && std::isfinite(record["speed"].toNumber()))
    model_.speed = knownSpeed(record["speed"].toNumber());
  if (record["isMove"].isBool()) model_.isMove = record["isMove"].asBool() && model_.speed != 0;
  if (record["ballIsMove"].isBool() && record["ballIsMove"].asBool()) {
    // No tap is under way here, so the parts hidden by cut are disposed of at once instead of at
    // the next frame.
    cut();
    disposeCut();
  }
  syncCrank();
}

}  // namespace mech
