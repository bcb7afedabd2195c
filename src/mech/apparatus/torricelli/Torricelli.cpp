/*
 * Builds a mercury tube from nested sprites and moves it between three states by touch. The
 * assembly carries the tube's place, the group inside it the swing, and the tube picture and its
 * clipped column inside that the tilt. A drag begun on the finger picture carries the assembly and
 * may end in dip; a drag on the tube swings or tilts it, and a long pull in the trough leads to
 * liftOut. TubeColumn supplies the angles and poses, and loading a record goes through the same
 * dip and liftOut as a touch.
 */
#include "mech/apparatus/torricelli/Torricelli.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mech/util/BuiltInAtlas.h"
#include "mech/util/ShellPlacement.h"
#include "mech/util/ReadingText.h"
#include "physics/data/AppStr.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/model/Locale.h"
#include "platform/display/TouchEvent.h"

namespace mech {

namespace display = platform::display;
using display::Point;

namespace {

constexpr const char* kAtlas = physics::ThermalTextureStr::TORRICELLI;
constexpr double kPi = std::numbers::pi;

std::shared_ptr<display::Image> centred(const std::shared_ptr<display::Image>& image, double y = 0) {
  image->setX(-image->width() / 2);
  image->setY(y);
  return image;
}

}  // namespace

// build calls shared_from_this for its listeners, which needs a shared_ptr that already owns the
// object, so it runs here and not in the constructor.
std::shared_ptr<Torricelli> Torricelli::create() {
  auto t = std::shared_ptr<Torricelli>(new Torricelli());
  t->build();
  return t;
}

Torricelli::Torricelli() { BuiltInAtlas::ensure(kAtlas, "guanzi"); }

std::optional<Point> Torricelli::footholdGlobalPoint() const {
  return Point{1024, physics::AppStr::H() / 2.0};
}

void Torricelli::build() {
  trough_ = getImage(kAtlas, "shuicao");
  addChild(trough_);
  cover_ = getImage(kAtlas, "mengban");
  cover_->setX(-7);
  cover_->setY(11.5);
  cover_->setTouchable(false);
  addChild(cover_);

  assembly_ = display::Sprite::create();
  assembly_->setX(kStart.x);
  assembly_->setY(kStart.y);
  addChild(assembly_);
  group_ = display::Sprite::create();
  assembly_->addChild(group_);

  openColumn_ = getImage(kAtlas, "shuiyindaozhi");
  const double hd = openColumn_->height();
  // The clip sits on a holder that does not turn with the tilt, and inner_ turns inside it. The
  // offsets cancel, -400 + 400 = 0, so the column stays on the group's axis while the clip reaches
  // 400 px to either side.
  maskHolder_ = display::Sprite::create();
  maskHolder_->setX(-400);
  maskHolder_->setY(-hd / 2 - 8);
  maskHolder_->setTouchable(false);
  maskHolder_->setClipRect(display::Rectangle{0, 0, 800, TubeColumn::kMask});
  inner_ = display::Sprite::create();
  inner_->setX(400);
  inner_->addChild(centred(openColumn_));
  openColumn_->setVisible(false);
  maskHolder_->addChild(inner_);
  group_->addChild(maskHolder_);

  body_ = display::Sprite::create();
  auto tube = getImage(kAtlas, "guanzi");
  body_->setY(-tube->height() / 2);
  body_->addChild(centred(tube));
  fullColumn_ = centred(getImage(kAtlas, "shuiyin"), 3);
  fullColumn_->setTouchable(false);
  body_->addChild(fullColumn_);
  const double hs = fullColumn_->height();
  // The picture is centred in a sprite of its own, so the meniscus turns and stretches about its
  // middle.
  meniscus_ = display::Sprite::create();
  auto top = getImage(kAtlas, "shuiyintu");
  top->setX(-top->width() / 2);
  top->setY(-top->height() / 2);
  meniscus_->addChild(top);
  meniscus_->setTouchable(false);
  meniscus_->setVisible(false);
  body_->addChild(meniscus_);
  group_->addChild(body_);
  showPose(TubeColumn::inTrough(0));

  hand_ = display::Sprite::create();
  hand_->setY(-hs / 2 - 8);
  auto finger = getImage(kAtlas, "shou");
  finger->setX(-40);
  finger->setY(-32);
  hand_->addChild(finger);
  group_->addChild(hand_);

  // The 76 cm marker: the level of the column's top, and its height above
  // the trough's surface with its label between the two arrows' stems.
  marker_ = display::Sprite::create();
  // A child of the assembly and not of the group: it moves with the tube's place but stays upright
  // when the group turns half round.
  marker_->setX(-300);
  marker_->setY(-117);
  marker_->setTouchable(false);
  marker_->setVisible(false);
  auto lines = display::Canvas::create();
  auto& g = lines->graphics();
  g.lineStyle(2, 0xFFFFFF, 1);
  for (auto [a, b] : {std::pair<Point, Point>{{-50, 12.5}, {550, 12.5}},
                      {{50, 12.5}, {50, 112.5}},
                      {{50, 142.5}, {50, 312.5}}}) {
    g.moveTo(a.x, a.y);
    g.lineTo(b.x, b.y);
  }
  marker_->addChild(lines);
  auto label = display::TextField::create(200, 27, physics::Locale::getInstance().getProperty("torricelli_column"));
  label->setFontName("Vardana");
  label->setFontSize(ReadingText::kFontSize);
  label->setColor(0xFFFFFF);
  label->setHAlign("center");
  // Half of the 200 x 27 field is taken off each way, which centres it on (50, 130), in the gap
  // between the stem that ends at 112.5 and the one that starts at 142.5.
  label->setX(50 - 100);
  label->setY(130 - 13.5);
  marker_->addChild(label);
  assembly_->addChild(marker_);

  hintTurn_ = getImage(kAtlas, "xuanzhuan");
  hintTurn_->setX(560);
  hintTurn_->setY(280);
  hintTurn_->setTouchable(false);
  addChild(hintTurn_);
  hintMove_ = getImage(kAtlas, "yidong");
  hintMove_->setX(680);
  hintMove_->setY(-100);
  hintMove_->setTouchable(false);
  addChild(hintMove_);

  std::weak_ptr<Torricelli> weak = std::static_pointer_cast<Torricelli>(shared_from_this());
  body_->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    if (auto self = weak.lock()) self->onTouch(e, false);
  });
  finger->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    if (auto self = weak.lock()) self->onTouch(e, true);
  });
}

void Torricelli::addEqChild(const std::shared_ptr<experimentalApparatus::EABase>& apparatus) {
  if (apparatus.get() == this) ShellPlacement::keep(*this, 100, 200, physics::AppStr::H() - 500.0);
}

// Loops over pointers to the members, so that reset empties the members themselves and a second
// call finds nothing to do.
void Torricelli::removeHints() {
  for (auto* h : {&hintTurn_, &hintMove_})
    if (*h) {
      (*h)->removeFromParent(true);
      h->reset();
    }
}

void Torricelli::toTop() { setChildIndex(assembly_.get(), numChildren() - 1); }

void Torricelli::onTouch(display::Event& e, bool onHand) {
  auto* te = dynamic_cast<display::TouchEvent*>(&e);
  if (!te) return;
  auto* target = dynamic_cast<display::DisplayObject*>(e.currentTarget());
  auto t = target ? te->getTouch(*target) : nullptr;
  if (!t) return;
  // The bench drags the apparatus only by its other pictures.
  e.stopPropagation();
  if (t->phase() == display::TouchPhase::Began) {
    setCannotSystemDrag(true);
    removeHints();
    if (onHand) {
      handGrabbed_ = true;
      grab_ = t->getLocation(*assembly_);
      toTop();
    }
  } else if (t->phase() == display::TouchPhase::Moved) {
    moved(*t);
  } else if (t->phase() == display::TouchPhase::Ended) {
    ended();
  }
}

void Torricelli::moved(const display::Touch& t) {
  if (handGrabbed_) {
    const Point p = t.getLocation(*this);
    // The turn sits on the group, so the grip can be subtracted directly: gripped at (10, -200) in
    // the assembly and moved to (320, -130), the assembly lands at (310, 70).
    assembly_->setX(p.x - grab_.x);
    assembly_->setY(p.y - grab_.y);
    hand_->setVisible(true);
    inTrough_ = false;
    return;
  }
  // The tilt stops at π/6 either way, but the pull is measured unclamped: beyond 420 / 2 + 50 =
  // 260 px from the group's origin the tube leaves the trough.
  if (inTrough_) {
    const Point g = t.getLocation(*group_);
    const double a = TubeColumn::clampTilt(TubeColumn::touchAngle(g, body_->height() / 2));
    turnTube(a, false);
    showPose(TubeColumn::inTrough(a));
    tiltGrabbed_ = true;
    if (std::hypot(g.x, g.y) > TubeColumn::kLiftOut) liftOut(t.getLocation(*this));
    return;
  }
  // liftOut clears inTrough_ in the middle of a drag. This flag holds until the touch ends and
  // keeps the rest of that drag from turning the tube just lifted out.
  if (tiltGrabbed_) return;
  if (dippedBefore_) {
    const double a =
        TubeColumn::clampTilt(TubeColumn::touchAngle(t.getLocation(*group_), body_->height() / 2));
    turnTube(a, true);
    showPose(TubeColumn::liftedOut(a));
  } else {
    // A full tube swings as a whole about the assembly's origin. A touch straight below gives 0
    // and one straight above gives π, the upside-down position that dips asks for (more than
    // 0.9π).
    group_->setRotation(TubeColumn::touchAngle(t.getLocation(*assembly_), 0));
  }
}

// A dip needs a carry by the finger; releasing a swing over the trough leaves the tube as it is.
void Torricelli::ended() {
  if (handGrabbed_ && TubeColumn::dips({assembly_->x(), assembly_->y()}, group_->rotation())) dip();
  handGrabbed_ = false;
  tiltGrabbed_ = false;
  setCannotSystemDrag(false);
}

// The tube and its clipped column sit in different branches of the group, so both need the same
// angle or the mercury would stand outside the glass.
void Torricelli::turnTube(double a, bool withHand) {
  body_->setRotation(a);
  inner_->setRotation(a);
  if (withHand) hand_->setRotation(a);
}

// Sets meniscus and clip from one pose so that they agree. In the trough the meniscus stands at
// 0.76 * 420 - 5 = 314 upright and at about 364 with a tilt of 30°.
void Torricelli::showPose(const TubeColumn::Pose& pose) {
  meniscus_->setY(pose.meniscusY);
  meniscus_->setRotation(pose.meniscusTurn);
  meniscus_->setScaleX(pose.meniscusScaleX);
  maskHolder_->setClipRect(display::Rectangle{0, 0, 800, pose.maskHeight});
}

// Snaps to a fixed place and an exact half turn, so the tolerance allowed by dips does not stay in
// the pose. setData calls it too, so it relies on no touch.
void Torricelli::dip() {
  assembly_->setX(kDipped.x);
  assembly_->setY(kDipped.y);
  // Above the trough and under the cover, so that its open end is under
  // the mercury's surface.
  setChildIndex(assembly_.get(), 1);
  hand_->setVisible(false);
  inTrough_ = dippedBefore_ = true;
  group_->setRotation(kPi);
  marker_->setVisible(true);
  fullColumn_->setVisible(false);
  openColumn_->setVisible(true);
  meniscus_->setVisible(true);
  turnTube(0, true);
  showPose(TubeColumn::inTrough(0));
}

// Expects an earlier dip: the opened column stays shown and the full one hidden as dip left them,
// and dippedBefore_ stays true, which makes state report LiftedOut.
void Torricelli::liftOut(Point at) {
  turnTube(0, false);
  hand_->setVisible(true);
  inTrough_ = false;
  marker_->setVisible(false);
  showPose(TubeColumn::inTrough(0));
  toTop();
  assembly_->setX(at.x);
  assembly_->setY(at.y);
  group_->setRotation(kPi);
  hand_->setRotation(0);
}

Torricelli::State Torricelli::state() const {
  if (inTrough_) return State::InTrough;
  return dippedBefore_ ? State::LiftedOut : State::Full;
}

platform::core::Value Torricelli::getData() {
  Value record = EABase::getData();
  const State s = state();
  record["tubeState"] = int(s);
  // In the trough the place is fixed by dip and need not be written. tubeTurn is the group's
  // rotation; the tilt inside it is not part of the record.
  if (s != State::InTrough) {
    record["tubeX"] = assembly_->x();
    record["tubeY"] = assembly_->y();
    record["tubeTurn"] = group_->rotation();
  }
  return record;
}

void Torricelli::setData(const Value& record) {
  EABase::setData(record);
  // An absent or unknown state is the full tube at its starting place.
  const double s = record["tubeState"].toNumber();
  if (s != 0 && s != 1 && s != 2) return;
  // A value that is not finite gives the fallback and others are clamped, so a tubeX of 9000
  // becomes 4096.
  auto number = [&](const char* key, double fallback, double lo, double hi) {
    const double v = record[key].toNumber();
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
  };
  const Point at{number("tubeX", kStart.x, -2048, 4096), number("tubeY", kStart.y, -2048, 4096)};
  const double turn = number("tubeTurn", s == 0 ? 0 : kPi, -kPi, kPi);
  // A tube still at its start keeps its hints.
  if (s == 0 && at.x == kStart.x && at.y == kStart.y && turn == 0) return;
  removeHints();
  if (s == 0) {
    assembly_->setX(at.x);
    assembly_->setY(at.y);
    group_->setRotation(turn);
    return;
  }
  // Both remaining states begin with a dip, which swaps the columns. The saved turn is applied
  // last because dip and liftOut each set the group to π.
  dip();
  if (s == 2) liftOut(at);
  group_->setRotation(turn);
}

}  // namespace mech
