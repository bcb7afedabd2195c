#include "mech/apparatus/longBoard/PulleyLongBoard.h"

#include <algorithm>
#include <cmath>

#include "mech/MechEngine.h"
#include "mech/body/Platform.h"

#include "mech/joint/JointUtil.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/ImageUtil.h"
#include "physics/manager/RManager.h"
#include "platform/phys/PulleyJoint.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"
#include "utils/UIDUtil.h"

namespace mech {

namespace phys = platform::phys;
namespace display = platform::display;
using phys::Vec2;

namespace {

// A saved hook place farther than this from the board's origin is refused.
constexpr double kMaxHookReach = 2000;

platform::core::Value pointValue(Vec2 p) {
  auto v = platform::core::Value::object();
  v["x"] = p.x;
  v["y"] = p.y;
  return v;
}

std::optional<Vec2> pointFrom(const platform::core::Value& v) {
  if (!v.isObject() || !v["x"].isNumber() || !v["y"].isNumber()) return std::nullopt;
  const Vec2 p{v["x"].toNumber(), v["y"].toNumber()};
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) > kMaxHookReach ||
      std::abs(p.y) > kMaxHookReach)
    return std::nullopt;
  return p;
}

}  // namespace

std::shared_ptr<PulleyLongBoard> PulleyLongBoard::create() {
  return std::shared_ptr<PulleyLongBoard>(new PulleyLongBoard());
}

PulleyLongBoard::PulleyLongBoard() {
  points = std::vector<Vec2>{{496.55, -59}, {496.55, -1}, {-518.05, -1},
                             {-518.05, 40}, {559.95, 40}, {559.95, -59}};
  auto& res = physics::RManager::getInstance();
  auto board = res.getImage(kAtlas, "ban0000");
  board->setPivotX(553.5);
  board->setPivotY(59);
  setBoardPicture(board);
  pulley_ = ImageUtil::pictureOr(kAtlas, "pulley", 56, 56);
  pulley_->setX(528.45);
  pulley_->setY(-48);
  pulley_->setTouchable(false);
  addChildAt(pulley_, 0);  // behind the rest of the board
  string_ = display::Canvas::create();
  string_->setTouchable(false);
  addChild(string_);
}

PulleyLongBoard::~PulleyLongBoard() = default;

void PulleyLongBoard::init() {
  if (isCreate) return;
  LongBoard::init();
  if (!hasShapes() || carHock_) return;
  carHock_ = PLHock::create();
  plHock_ = PLHock::create();
  for (auto& h : {carHock_, plHock_}) {
    BodyUtil::addBody(h, 0, 0, false);
    h->init();  // a bench has built it already; a second call does nothing
  }
  if (!carHock_->body() || !plHock_->body()) return;
  plHock_->body()->setAllowRotation(false);
  placeHooks(kCarHockAt, kPlHockAt);
  joint_ = JointUtil::createPulleyJoint(carHock_->body(), _body, _body, plHock_->body(),
                                        carHock_->body()->position(), _body->localPointToWorld(kP1),
                                        _body->localPointToWorld(kP2), plHock_->body()->position(), 0,
                                        kStringMax);
  carHock_->weld(_body);
}

void PulleyLongBoard::placeHooks(Vec2 carAt, Vec2 plAt) {
  if (!_body) return;
  for (auto [hook, local] : {std::pair{carHock_, carAt}, std::pair{plHock_, plAt}}) {
    if (!hook || !hook->body()) continue;
    const Vec2 at = _body->localPointToWorld(local);
    hook->body()->setPosition(at);
    hook->body()->setVelocity({0, 0});
    hook->setX(at.x);
    hook->setY(at.y);
  }
  if (carHock_ && carHock_->weldJoint && !carHock_->weldJoint->bodies().empty()) {
    carHock_->weldJoint->anchor1 = _body->worldPointToLocal(carHock_->body()->position());
  }
}

void PulleyLongBoard::update() {
  LongBoard::update();
  if (!_body || !carHock_ || !plHock_ || !carHock_->body() || !plHock_->body()) return;
  holdHookAboveFloor();
  auto& g = string_->graphics();
  g.clear();
  g.lineStyle(3, 0xFFFFFF);
  const Vec2 c = _body->worldPointToLocal(carHock_->body()->position());
  const Vec2 h = _body->worldPointToLocal(plHock_->body()->position());
  g.moveTo(c.x, c.y);
  g.lineTo(kP1.x, kP1.y);
  g.moveTo(kP2.x, kP2.y);
  g.lineTo(h.x, h.y);
}

// The floor cannot stop the hanging hook (it is in the walls' group, so
// that it passes through tables and the board's post), so the board does:
// a hook that sinks into the floor is put back on its top and stops there,
// as a hook let down onto the floor lies still. The string, slack then,
// lifts it again when it tightens.
void PulleyLongBoard::holdHookAboveFloor() {
  const auto& walls = MechEngine::getInstance().walls();
  if (walls.empty() || !walls.front() || !walls.front()->body()) return;
  const auto& floor = *walls.front();
  const double lowest = floor.body()->position().y - floor.boxHeight() / 2 - kHookHalf;
  auto& hook = *plHock_->body();
  const Vec2 at = hook.position();
  if (!(at.y > lowest)) return;
  hook.setPosition({at.x, lowest});
  hook.setVelocity({0, 0});
}

bool PulleyLongBoard::plhockisUser() const { return plHock_ && plHock_->isUseing; }

double PulleyLongBoard::readyGoBoMass() const {
  if (!plHock_ || !plHock_->isUseing || !plHock_->body()) return 0;
  auto held = plHock_->bind.lock();
  if (!held || !held->body()) return 0;
  return BodyUtil::findLinkBodysMass(held->body(), false, {plHock_->body()});
}

double PulleyLongBoard::cartSideHookMass() const {
  return carHock_ && carHock_->body() ? carHock_->body()->mass() : 0;
}

double PulleyLongBoard::loadSideHookMass() const { return plHock_ && plHock_->body() ? plHock_->body()->mass() : 0; }

void PulleyLongBoard::setSmoothFace(bool smooth) {
  if (_body) setRollingFriction(*_body, smooth ? 0 : defRollF);
  isSmooth = smooth;
}

PulleyLongBoard::Value PulleyLongBoard::getData() {
  Value r = LongBoard::getData();
  r["isSmooth"] = isSmooth;
  if (_body && carHock_ && plHock_ && carHock_->body() && plHock_->body()) {
    r["carHock"] = pointValue(_body->worldPointToLocal(carHock_->body()->position()));
    r["plHock"] = pointValue(_body->worldPointToLocal(plHock_->body()->position()));
    // What hangs on a hook names it by its id: a rebuilt hook keeps it.
    r["carHockId"] = carHock_->ID;
    r["plHockId"] = plHock_->ID;
  }
  return r;
}

// The long board's restore builds the board where the record puts it; the
// hooks then go to their saved places, or to a new board's.
void PulleyLongBoard::setData(const Value& record) {
  LongBoard::setData(record);
  if (!record.isObject()) return;
  placeHooks(pointFrom(record["carHock"]).value_or(kCarHockAt), pointFrom(record["plHock"]).value_or(kPlHockAt));
  for (auto [hook, key] : {std::pair{carHock_, "carHockId"}, std::pair{plHock_, "plHockId"}})
    if (hook && record[key].isString() && !record[key].asString().empty() && record[key].asString().size() <= 64)
      utils::UIDUtil::bind(record[key].asString(), std::static_pointer_cast<utils::IIdentified>(hook));
  setSmoothFace(record["isSmooth"].isBool() && record["isSmooth"].toBool());
}

void PulleyLongBoard::destory() {
  for (auto& h : {carHock_, plHock_})
    if (h) {
      h->unlockJoint0();
      h->deleteFromFramework("saveNone");
    }
  carHock_.reset();
  plHock_.reset();
  if (joint_)
    if (auto* w = joint_->world()) w->removeConstraint(joint_);
  joint_.reset();
  LongBoard::destory();
}

}  // namespace mech
