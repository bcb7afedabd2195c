/*
 * Builds an elastic band from two hook bodies and one rubber constraint, and draws it anew on each
 * update. The object is itself the first end; init() makes the second, places it, joins the two
 * bodies and links the ends to each other. draw() reads both body positions and fills three layers
 * that lie in the first end's frame. destory() undoes this in order: the constraint first, then
 * the second end, then the first.
 */
#include "mech/apparatus/rubberBand/QxRubberTest.h"

#include <cmath>

#include "mech/joint/JointUtil.h"
#include "mech/joint/QXRubberJoint.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "physics/logging/Printer.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
using phys::Vec2;

namespace {
constexpr std::uint32_t kGreen = 0x00FF00, kWhite = 0xFFFFFF;
constexpr double kLineWidth = 4, kDashAlpha = 0.8;

std::shared_ptr<platform::display::Canvas> layer(double alpha = 1) {
  auto c = platform::display::Canvas::create();
  c->setTouchable(false);
  c->setAlpha(alpha);
  return c;
}
}  // namespace

std::shared_ptr<QxRubberTest> QxRubberTest::create() {
  return std::shared_ptr<QxRubberTest>(new QxRubberTest());
}

QxRubberTest::QxRubberTest() {
  strip_ = platform::display::Canvas::create();
  strand_ = layer();
  dash_ = layer(kDashAlpha);
  for (auto& c : {strip_, strand_, dash_}) addChild(c);
}

QxRubberTest::~QxRubberTest() = default;

std::string QxRubberTest::getPropertySetClassName() const { return SimpleMechanicPopup::kClassName; }

void QxRubberTest::init() {
  // Noted before the base init(), because _body being set afterwards does not tell a first build
  // from a repeated call. A repeated call must not make a second bot_ or another constraint.
  const bool fresh = !_body;
  RubberHock::init();
  if (!fresh || !_body) return;
  bot_ = RubberHock::create();
  addBody(bot_);
  bot_->setX(x() + kRestLength);
  bot_->setY(y());
  bot_->init();
  if (!bot_->body()) {
    physics::Printer::print("QxRubberTest", "second end not made; band removed");
    deleteFromFramework("saveNone");
    return;
  }
  const Vec2 p1 = _body->position(), p2 = p1 + Vec2{kRestLength, 0};
  bot_->body()->setPosition(p2);
  joint_ = JointUtil::createQXRubberJoint(_body, bot_->body(), p1, p2);
  if (!joint_ || !joint_->world()) {
    physics::Printer::print("QxRubberTest", "band constraint not made; band removed");
    deleteFromFramework("saveNone");
    return;
  }
  auto self = std::static_pointer_cast<RubberHock>(shared_from_this());
  // Each end knows the other, so a drag or a link on one reaches both. bindParent names the band
  // as the owner of the second end.
  setOther(bot_);
  bot_->setOther(self);
  bot_->bindParent = std::static_pointer_cast<MechanicsBase>(shared_from_this());
  draw();
}

std::vector<std::shared_ptr<phys::Body>> QxRubberTest::allBody() const {
  std::vector<std::shared_ptr<phys::Body>> out{_body};
  if (bot_ && bot_->body()) out.push_back(bot_->body());
  return out;
}

void QxRubberTest::update() {
  RubberHock::update();
  if (!_body) return;
  bringToFront();
  draw();
}

void QxRubberTest::draw() {
  auto& strip = strip_->graphics();
  auto& strand = strand_->graphics();
  auto& dash = dash_->graphics();
  strip.clear();
  strand.clear();
  dash.clear();
  dashes_ = 0;
  if (!_body || !bot_ || !bot_->body()) return;
  // The layers stand in the first end's frame; the end never turns.
  const Vec2 d = bot_->body()->position() - _body->position();
  const double length = d.length();
  if (!std::isfinite(length)) return;
  // The fill has alpha 0, so this strip is unseen. It is the one layer whose touch is not switched
  // off, which gives the thin band a touch area kSize high between its ends.
  strip.beginFill(0xFFFFFF, 0);
  strip.drawRect(0, -kSize / 2, length, kSize);
  strip.endFill();
  strip_->setRotation(std::atan2(d.y, d.x));
  strand.lineStyle(kLineWidth, kGreen);
  strand.moveTo(0, 0);
  strand.lineTo(d.x, d.y);
  // Two ends on one spot give no direction to walk in, and the walk below stops only when a step
  // passes d.
  if (!(length > 0)) return;
  const Vec2 u = d / length;
  dash.lineStyle(kLineWidth, kWhite);
  // Walk along the band: a gap of 10, then a dash of 5, until the walk
  // passes the second end.
  Vec2 at{0, 0};
  for (bool drawn = false;; drawn = !drawn) {
    const Vec2 next = at + u * (drawn ? kDash : kGap);
    // A dash that would overrun is left out, not shortened. For a level band of 150 the dashes run
    // 10 to 15, 25 to 30 and so on up to 145 to 150, which makes 10; the next gap ends at 160 and
    // stops the walk.
    if (std::abs(next.x) > std::abs(d.x) || std::abs(next.y) > std::abs(d.y)) break;
    if (drawn) {
      dash.moveTo(at.x, at.y);
      dash.lineTo(next.x, next.y);
      ++dashes_;
    }
    at = next;
  }
}

void QxRubberTest::destory() {
  if (joint_) {
    joint_->active = false;
    if (auto* w = joint_->world()) w->removeConstraint(joint_);
  }
  joint_.reset();
  if (bot_) {
    bot_->isUseing = false;
    bot_->unlockJoint0();
    // removeBody() serves only while both ends share a parent; otherwise the second end is torn
    // down directly.
    if (bot_->parent() && bot_->parent() == parent())
      removeBody(bot_);
    else
      bot_->destory();
  }
  isUseing = false;
  unlockJoint0();
  bot_.reset();
  RubberHock::destory();
}

}  // namespace mech
