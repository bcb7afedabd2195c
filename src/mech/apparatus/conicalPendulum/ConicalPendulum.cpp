/*
 * Draws the pendulum, follows the user's drag and then moves the ball along its ellipse. The plate
 * and the mount exist from construction; buildOnStage() adds the rest when the pendulum first
 * comes on stage, so methods that can be called earlier test ball_ or massInput_. A drag sets
 * angDraw_, and frame() then has readouts() show the angle and store the period in oneAngle_.
 * release() sets ballStart_ and the start time, after which frame() calls run() while the engine
 * plays, until stop() puts the ball back at rest.
 */
#include "mech/apparatus/conicalPendulum/ConicalPendulum.h"

#include <cmath>

#include "mech/MechEngine.h"
#include "mech/util/BuiltInAtlas.h"
#include "mech/util/ControlsViewUtil.h"
#include "mech/util/M.h"
#include "mech/apparatus/conicalPendulum/ConicalModel.h"
#include "physics/data/AppStr.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/model/Locale.h"
#include "platform/ui/Skins.h"
#include "platform/ui/Utf8.h"

namespace mech {

namespace display = platform::display;
namespace ui = platform::ui;
using display::Point;

namespace {

constexpr const char* kAtlas = physics::ThermalTextureStr::CONICAL_PENDULUM;
constexpr const char* kFont = "微软雅黑";
constexpr std::uint32_t kRed = 0xFF0000, kRadiusColour = 0xFF7800, kStringColour = 0xCCCCCC;
const Point kPivot{0, ConicalModel::kPivotY};
const Point kPlateCentre{0, 322};
constexpr double kPlateX = 3, kPlateTop = 220;
constexpr double kRadiusTextY = 310, kRadiusTextH = 40;
constexpr double kCrossHalfW = 245, kCrossTop = 197, kCrossBottom = 452;
// The large and small fonts of the readouts.
constexpr double kLarge = 30, kSmall = 25;

std::shared_ptr<display::TextField> text(double w, double h, double size, std::uint32_t colour,
                                         const std::string& s, const std::string& align = "left") {
  auto t = display::TextField::create(w, h, s);
  t->setFontName(kFont);
  t->setFontSize(size);
  t->setColor(colour);
  t->setHAlign(align);
  t->setVAlign("center");
  // Labels take no touches, so one lying over the ball does not keep the user from grabbing it.
  t->setTouchable(false);
  return t;
}

std::shared_ptr<display::Canvas> canvas() {
  auto c = display::Canvas::create();
  c->setTouchable(false);
  return c;
}

}  // namespace

std::shared_ptr<ConicalPendulum> ConicalPendulum::create() {
  return std::shared_ptr<ConicalPendulum>(new ConicalPendulum());
}

ConicalPendulum::ConicalPendulum() {
  BuiltInAtlas::ensure(kAtlas, "ding");
  auto& locale = physics::Locale::getInstance();
  plate_ = display::Sprite::create();
  di_ = getImage(kAtlas, "di");
  // With the pivot in the middle, the position of di_ is the plate's centre, which frame() and the
  // axis drawing rely on.
  di_->setPivotX(di_->width() / 2);
  di_->setPivotY(di_->height() / 2);
  di_->setX(kPlateX);
  // The plate lies a ball picture's height below 220.
  auto ballPicture = getTexture(kAtlas, "ball");
  di_->setY(kPlateTop + (ballPicture ? ballPicture->height() : 0));
  plate_->addChild(di_);
  cross_ = canvas();
  auto& g = cross_->graphics();
  g.lineStyle(3, 0x000000, 1);
  g.moveTo(-kCrossHalfW, kPlateCentre.y);
  g.lineTo(kCrossHalfW, kPlateCentre.y);
  g.moveTo(0, kCrossTop);
  g.lineTo(0, kCrossBottom);
  plate_->addChild(cross_);
  unitText_ = text(150, 35, 18, 0x000000, locale.getProperty("conical_unit"));
  unitText_->setX(-323);
  unitText_->setY(392);
  plate_->addChild(unitText_);
  radiusText_ = text(kRadiusTextW, kRadiusTextH, 20, kRed, "", "center");
  radiusText_->setFontName("Verdana");
  // Puts the middle of the text box at y 310, as its texts are centred vertically.
  radiusText_->setY(kRadiusTextY - kRadiusTextH / 2);
  plate_->addChild(radiusText_);
  radiusLine_ = canvas();
  plate_->addChild(radiusLine_);
  addChild(plate_);

  ding_ = getImage(kAtlas, "ding");
  ding_->setPivotX(ding_->width() / 2);
  ding_->setPivotY(ding_->height() / 2);
  addChild(ding_);

  dataText_ = text(600, 40, kSmall, 0xFFFFFF, "");
  dataText_->setLetterSpacing(3);
  dataText_->setX(15);
  dataText_->setY(15);
  dataText_->setScaleX(0.7);
  dataText_->setScaleY(0.7);
  addChild(dataText_);
}

ConicalPendulum::~ConicalPendulum() = default;

std::optional<Point> ConicalPendulum::footholdGlobalPoint() const {
  return Point{772, physics::AppStr::H() / 2.0 - 44};
}

void ConicalPendulum::added(display::Event&) {
  // The parts are built once; coming back on stage just renews the frame listener that removed()
  // took away.
  if (!built_) buildOnStage();
  if (hasEventListener(display::Event::ENTER_FRAME)) return;
  std::weak_ptr<ConicalPendulum> weak = std::static_pointer_cast<ConicalPendulum>(shared_from_this());
  addEventListener(display::Event::ENTER_FRAME, [weak](display::Event&) {
    if (auto self = weak.lock()) self->frame();
  });
}

void ConicalPendulum::buildOnStage() {
  built_ = true;
  auto& locale = physics::Locale::getInstance();
  massLabel_ = text(220, 45, kLarge, 0xFFFFFF, locale.getProperty("conical_mass"));
  massLabel_->setX(-240);
  massLabel_->setY(-120);
  addChild(massLabel_);
  timeText_ = text(300, 40, kSmall, 0xFFFFFF, "00:00", "right");
  timeText_->setLetterSpacing(3);
  timeText_->setX(-45);
  timeText_->setY(-60);
  addChild(timeText_);
  countText_ = text(300, 40, kSmall, 0xFFFFFF, "");
  countText_->setLetterSpacing(3);
  countText_->setX(-240);
  countText_->setY(-60);
  addChild(countText_);
  showCount();

  auto bg = getTexture(kAtlas, "inputBg");
  massInput_ = ControlsViewUtil::createTextInput(kFont, 30, 0xFFFFFF, "center", [bg](ui::TextInputParams& p) {
    if (bg) p.backgroundSkin = ui::Skins::image(bg);
    p.restrict = "0-9";
    p.paddingTop = p.paddingRight = p.paddingBottom = p.paddingLeft = 20;
    p.maxChars = 3;
    p.caretColor = 0xFFFFFF;
  });
  massInput_->setText(mass_);
  massInput_->setX(-45);
  massInput_->setY(-120);
  massInput_->setWidth(120);
  massInput_->setHeight(60);
  addChild(massInput_);

  const std::string stop = locale.getProperty("conical_stop");
  // Two characters are spread over the button; a longer caption is not.
  const bool spread = ui::utf8::decode(stop).size() <= 2;
  stopButton_ = ControlsViewUtil::simpleButton(
      stop, 30, [spread](ui::ButtonParams& p) { p.labelOffsetX = spread ? 5 : 0; },
      [spread](ui::TextFormat& f) { f.setLetterSpacing(spread ? 10 : 0); });
  stopButton_->setX(135);
  stopButton_->setY(-130);
  addChild(stopButton_);

  axis_ = canvas();
  auto& g = axis_->graphics();
  g.lineStyle(3, kRed, 1);
  // The axis is dashed by drawing alternate steps of 10 units. With di_ at y 300, for instance,
  // steps is 28 and the last dash runs from 275 to 285.
  const int steps = int(std::floor((di_->y() - 20) / 10));
  for (int k = 0; k < steps; k += 2) {
    g.moveTo(0, kPivot.y + 10 * k);
    g.lineTo(0, kPivot.y + 10 + 10 * k);
  }
  addChild(axis_);
  arc_ = canvas();
  addChild(arc_);
  angleLabel_ = text(260, 24, 15, kRed, "", "center");
  addChild(angleLabel_);
  string_ = canvas();
  addChild(string_);
  // The order of adding is the stacking order. The stop button, axis, arc, angle label and length
  // text must come after the mass field, because run() slips the string and ball in directly above
  // that field to put them behind these parts.
  ball_ = ConicalBall::create();
  addChild(ball_);
  lengthText_ = text(520, 45, kLarge, 0xFFFFFF,
                     locale.formatted("conical_length", {std::to_string(int(ConicalModel::kLength *
                                                                                ConicalModel::kCmPerM))}));
  lengthText_->setX(-240);
  lengthText_->setY(-175);
  addChild(lengthText_);

  std::weak_ptr<ConicalPendulum> weak = std::static_pointer_cast<ConicalPendulum>(shared_from_this());
  // Wraps a method without arguments as a listener. The child parts hold the listeners, so a
  // strong pointer here would keep the pendulum alive through its own children.
  auto on = [weak](void (ConicalPendulum::*f)()) {
    return [weak, f](display::Event&) {
      if (auto self = weak.lock()) ((*self).*f)();
    };
  };
  stopButton_->addEventListener(display::Event::TRIGGERED, on(&ConicalPendulum::stop));
  massInput_->addEventListener(ui::TextInput::FOCUS_OUT, on(&ConicalPendulum::stop));
  ball_->addEventListener(ConicalBall::BALL_DRAG_BEGIN, on(&ConicalPendulum::dragBegin));
  ball_->addEventListener(ConicalBall::BALL_START, on(&ConicalPendulum::release));
}

void ConicalPendulum::removed(display::Event& event) {
  removeEventListeners(display::Event::ENTER_FRAME);
  EABase::removed(event);
}

platform::core::Value ConicalPendulum::getData() {
  Value record = EABase::getData();
  // mass_ does not follow the user's typing, so the field's text is what counts once the field
  // exists.
  record["mass"] = massInput_ ? massInput_->text() : mass_;
  return record;
}

void ConicalPendulum::setData(const Value& record) {
  EABase::setData(record);
  const Value& mass = record["mass"];
  // The field's own rule: at most three digits.
  if (!mass.isString() || mass.asString().size() > 3 ||
      mass.asString().find_first_not_of("0123456789") != std::string::npos)
    return;
  // Kept even when there is no field yet; buildOnStage() fills the field from it.
  mass_ = mass.asString();
  if (massInput_) massInput_->setText(mass_);
}

void ConicalPendulum::showCount() {
  // n_ is -1 from a drag's start until the run's first step, and that shows as 0.
  countText_->setText(physics::Locale::getInstance().formatted("conical_count", {std::to_string(std::max(n_, 0))}));
}

void ConicalPendulum::dragBegin() {
  n_ = -1;
  showCount();
  timeText_->setText("00:00");
  angDraw_ = true;
  // Held for the length of the drag; release() and stop() both lift it.
  setCannotSystemDrag(true);
}

void ConicalPendulum::release() {
  // A tap released before any frame read the angle: the period of where the ball stands.
  if (!(oneAngle_ > 0)) oneAngle_ = ConicalModel::period(ConicalModel::angleOf({ball_->x(), ball_->y()}));
  ballStart_ = true;
  releaseTime_ = MechEngine::getInstance().getTimer();
  // A running ball cannot be grabbed; stop() makes it touchable again. The ball has already stored
  // currentX, currentY and endY when this handler is called.
  ball_->setTouchable(false);
  setCannotSystemDrag(false);
}

void ConicalPendulum::stop() {
  ballStart_ = false;
  setCannotSystemDrag(false);
  // The mass field and the buttons exist only together with the ball, but stop() is public and may
  // be called before they are built.
  if (!ball_) return;
  ball_->reset();
  // The run may have left the ball behind the controls, so it comes to the front again.
  raise(ball_.get(), numChildren() - 1);
  ball_->setTouchable(true);
  arc_->graphics().clear();
  radiusLine_->graphics().clear();
  radiusText_->setText("");
  // Brings q_ within kRadiusGap, so that the next readouts() does not draw the cleared radius line
  // again.
  q_.x = 0;
}

void ConicalPendulum::raise(display::DisplayObject* part, int index) { setChildIndex(part, index); }

void ConicalPendulum::frame() {
  if (!ball_) return;
  const Point at{ball_->x(), ball_->y()};
  auto& s = string_->graphics();
  s.clear();
  s.lineStyle(3, kStringColour, 1);
  s.moveTo(kPivot.x, kPivot.y);
  s.lineTo(at.x, at.y);
  if (angDraw_ || ballStart_) {
    // The arc runs from p1, taken on the line from the pivot to the plate's centre, to p2, taken
    // on the string. c is the curve's control point, and the angle label is centred on it.
    const Point p1 = M::getXianDianByDis(kArcReach, true, kPivot, {di_->x(), di_->y()});
    const Point p2 = M::getXianDianByDis(kArcReach, true, kPivot, at);
    const Point c = M::getDuiDianP(kPivot, p1, p2);
    auto& a = arc_->graphics();
    a.clear();
    a.lineStyle(2, kRed, 1);
    a.moveTo(p1.x, p1.y);
    a.curveTo(c.x, c.y, p2.x, p2.y);
    angleLabel_->setX(c.x - angleLabel_->width() / 2);
    angleLabel_->setY(c.y);
  }
  // Left out during a run, so that oneAngle_ keeps the period of the release instead of changing
  // with the moving ball.
  if (angDraw_ && !ballStart_) readouts();
  if (ballStart_ && MechEngine::getInstance().play()) run();
}

void ConicalPendulum::readouts() {
  const double theta = ConicalModel::angleOf({ball_->x(), ball_->y()});
  // Positive theta leans to the right, which with y down is a turn against the clock, hence the
  // minus sign.
  ball_->setRotation(-theta);
  const double d = M::getPointLen(kPlateCentre, q_);
  // Half of what the text leaves of the line: a length of 123 gives (123 - 83) / 2 = 20 at either
  // end.
  const double piece = (d - kRadiusTextW) / 2;
  const Point a = M::getXianDianByDis(piece, true, kPlateCentre, q_);
  const Point b = M::getXianDianByDis(piece, true, q_, kPlateCentre);
  if (std::abs(q_.x) > kRadiusGap) {
    auto& g = radiusLine_->graphics();
    g.clear();
    g.lineStyle(3, kRadiusColour, 1);
    g.moveTo(kPlateCentre.x, kPlateCentre.y);
    g.lineTo(a.x, a.y);
    g.moveTo(b.x, b.y);
    g.lineTo(q_.x, q_.y);
  }
  radiusText_->setText(ConicalModel::radiusText(theta));
  angleLabel_->setText(ConicalModel::angleText(theta));
  // A ball dragged to x = 100 stands at y ≈ 229.1, so theta ≈ 25.03° and q_.x ≈ 100 + 40 · 0.423 =
  // 116.9. The period is then about 2.70 s.
  q_ = {ball_->x() + ConicalModel::kPlateProbe * std::sin(theta), 320};
  oneAngle_ = ConicalModel::period(theta);
  const double radiusCm = ConicalModel::kLength * ConicalModel::kCmPerM * std::tan(theta);
  // The text fills the gap from a.x outwards: to the right its left edge lies there, to the left
  // its right edge, hence the shift by its width.
  radiusText_->setX(radiusCm > 0 ? a.x : a.x - kRadiusTextW);
}

void ConicalPendulum::run() {
  // The place follows from the elapsed time alone, not from the previous step, so skipped frames
  // do not alter the motion.
  const double e = MechEngine::getInstance().getTimer() - releaseTime_;
  const Point p = ConicalModel::runPoint(ball_->currentX, ball_->currentY, e, oneAngle_);
  ball_->setX(p.x);
  ball_->setY(p.y);
  // The scale gives the depth: released at x = 100 the depth is about 51.2, so the ball shrinks to
  // 198.8 / 250 ≈ 0.80 at the back and grows to about 1.20 in front.
  ball_->setScaleX(p.y / ConicalModel::kOriginY);
  ball_->setScaleY(p.y / ConicalModel::kOriginY);
  // From its release height downwards the ball counts as being in front, and the string is raised
  // first so that the ball covers its end.
  if (p.y >= ball_->endY) {
    raise(string_.get(), numChildren() - 1);
    raise(ball_.get(), numChildren() - 1);
  } else {
    // Behind the stop button, the axis, the arc, its label and the length text.
    const int at = getChildIndex(massInput_.get());
    // The ball's index is taken from the string after the string has moved, which keeps the ball
    // directly above it.
    raise(string_.get(), at + 1);
    raise(ball_.get(), getChildIndex(string_.get()) + 1);
  }
  timeText_->setText(ConicalModel::timeText(e));
  n_ = ConicalModel::revolutions(e, oneAngle_);
  showCount();
  const double theta = ConicalModel::angleOf(p);
  ball_->setRotation(-theta);
  // Angle and radius are the texts that readouts() last wrote, so they stay at their release
  // values while the ball goes round.
  dataText_->setText("θ=" + angleLabel_->text() + " " + radiusText_->text());
}

}  // namespace mech
