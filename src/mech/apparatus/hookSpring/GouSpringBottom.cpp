/*
 * Assembles the two end blocks, their hooks, the coil spring and the guiding line joint into one
 * object, and keeps them in step. The constructor makes the parts, and the first init() that
 * yields a body joins them, either from a saved record or at default places. The spring is held
 * only weakly, through linkSpring and unlinkSpring, because it can be deleted on its own; update()
 * watches for that and also picks up a restored spring. destory() takes the parts down before the
 * base does its own work.
 */
#include "mech/apparatus/hookSpring/GouSpringBottom.h"

#include "mech/joint/JointUtil.h"
#include "mech/joint/QXSpringJoint.h"
#include "mech/joint/QXSpringUtil.h"
#include "mech/joint/SpringJointView.h"
#include "mech/util/ImageUtil.h"
#include "mech/util/MaterialUtil.h"
#include "mech/apparatus/hookSpring/GouSBottom.h"
#include "mech/apparatus/hookSpring/GouSTop.h"
#include "mech/apparatus/hookSpring/GouSpringTop.h"
#include "mech/apparatus/hookSpring/RecordPose.h"
#include "physics/data/EquipmentDeleteStr.h"
#include "platform/phys/LineJoint.h"
#include "utils/UIDUtil.h"

namespace mech {

namespace {
// The bottom hook's picture and the point it hangs by (px).
constexpr double kHookWidth = 30, kHookHeight = 50, kHookPivotX = 15, kHookPivotY = 10;
constexpr const char* kLineEvent = "spring_line";
}  // namespace

std::shared_ptr<GouSpringBottom> GouSpringBottom::create() {
  return std::shared_ptr<GouSpringBottom>(new GouSpringBottom());
}

GouSpringBottom::GouSpringBottom() : Box(0, 0, kWidth, kHeight) {
  _material = MaterialUtil::getMaterial(MaterialUtil::AL);
  setAllowSlice(false);
  auto skin = ImageUtil::pictureOr(kAtlas, "bottom", kHookWidth, kHookHeight);
  skin->setPivotX(kHookPivotX);
  skin->setPivotY(kHookPivotY);
  _bottom = GouSBottom::create(skin);
  _upper = GouSpringTop::create();
}

std::vector<std::shared_ptr<platform::phys::Body>> GouSpringBottom::allBody() const {
  std::vector<std::shared_ptr<platform::phys::Body>> out{_body, _bottom->body()};
  for (auto& b : _upper->allBody()) out.push_back(b);
  return out;
}

void GouSpringBottom::init() {
  // Assembly runs only in the call that creates the body; a repeated init() would otherwise weld
  // and join the parts a second time.
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body) return;
  // _record is filled only while setData() runs, so an object here means init() was reached from a
  // restore.
  const bool restored = _record.isObject();
  _body->setBullet(true);
  setSelectedArr({kLayer});
  addBodyAt(_bottom, 0);
  addBody(_upper);
  if (restored) {
    // At its record's pose before its parts are joined to it (see GouSpringTop::init).
    placeAtRecord(*_body, _record);
    if (_record["gouSpringTop_data"].isObject())
      _upper->setData(_record["gouSpringTop_data"]);
    else
      _upper->init();
    if (_record["bottom_data"].isObject())
      _bottom->setData(_record["bottom_data"]);
    else
      _bottom->init();
  } else {
    _bottom->init();
    _upper->init();
    if (auto ub = _upper->body()) {
      // One shift for the upper block and its hook keeps the weld between them unstrained. With
      // this block at (400, 500) and the upper one at (10, 20), d is (390, 280) and the upper
      // block lands at (400, 300), 200 px above.
      const auto d = _body->position() + platform::phys::Vec2{0, -kRestLength} - ub->position();
      for (auto& b : _upper->allBody())
        if (b) b->setPosition(b->position() + d);
    }
  }
  auto ub = _upper->body();
  auto hb = _bottom->body();
  if (!ub || !hb) return;
  if (!restored) {
    hb->setPosition(_body->position());
    hb->setRotation(_body->rotation());
  }
  // The anchor is the hook's present origin in block coordinates: (0, 0) for a new hook just moved
  // to the centre, or wherever the record left a restored one.
  JointUtil::createWeldJoint(_body, hb, _body->worldPointToLocal(hb->position()), {0, 0});
  // A restored spring comes from its own record and is linked later by update(); making one here
  // too would leave two springs between the blocks.
  if (!restored) {
    auto spring = QXSpringUtil::createSpring(_body, ub, {0, 0}, {0, 0}, kFrequency, 0, true);
    if (spring) {
      spring->damping = kDamping;
      linkSpring(spring);
    }
  }
  _lineJoint = JointUtil::createLineJoint(_body, ub, _body->position(), ub->position(), {0, -1}, kMinGap, kMaxGap);
  _lowerWatch.start(*this, _upper->top());
  _upperWatch.start(*_upper, _upper->top());
}

void GouSpringBottom::linkSpring(const std::shared_ptr<QXSpringJoint>& spring) {
  // Dropping the former link first keeps a listener from staying behind on an earlier view.
  unlinkSpring();
  _spring = spring;
  // Set on every link, so a restored spring gets the ruler stiffness as well as a new one.
  spring->stiffnessFactor = kRulerStiffnessFactor;
  auto view = spring->userData().viewAs<SpringJointView>();
  if (!view) return;
  _springView = view;
  _bottom->showLine(view->spring_line);
  // The listener lives on the spring's view, so it holds the hook weakly and does not keep it
  // alive.
  std::weak_ptr<GouSBottom> hook = _bottom;
  _lineListener = view->addEventListener(kLineEvent, [hook](platform::display::Event& e) {
    if (auto h = hook.lock()) h->showLine(e.data().value().toBool());
  });
}

void GouSpringBottom::unlinkSpring() {
  // The listener can only be taken off while the weak view pointer still resolves, hence before
  // the resets below.
  if (auto view = _springView.lock(); view && _lineListener) view->removeEventListener(kLineEvent, _lineListener);
  _lineListener = 0;
  _springView.reset();
  _spring.reset();
}

std::shared_ptr<QXSpringJoint> GouSpringBottom::findSpring() const {
  auto ub = _upper->body();
  if (!_body || !ub) return nullptr;
  // Looks through the constraints on the lower block for a spring that is in a world and ends on
  // the upper block. Either order of the two bodies counts.
  for (auto* c : _body->constraints()) {
    auto* s = dynamic_cast<QXSpringJoint*>(c);
    if (!s || !s->world()) continue;
    const auto& b = s->bodies();
    if (b.size() < 2) continue;
    if ((b[0] == _body && b[1] == ub) || (b[0] == ub && b[1] == _body))
      return std::static_pointer_cast<QXSpringJoint>(s->shared_from_this());
  }
  return nullptr;
}

void GouSpringBottom::update() {
  Box::update();
  if (!_body) return;
  if (auto ub = _upper->body()) ub->setRotation(_body->rotation());
  if (_spring.expired()) {
    // A restored hook spring: the spring's own record made it again.
    if (auto s = findSpring()) linkSpring(s);
    return;
  }
  // The spring object still exists here but may have left its world, which means it was deleted.
  // Unlinking first leaves destory() no spring to delete again.
  auto s = _spring.lock();
  if (!s->world()) {
    unlinkSpring();
    deleteFromFramework(physics::EquipmentDeleteStr::SAVE_NONE);
  }
}

void GouSpringBottom::destory() {
  _lowerWatch.stop(*this);
  _upperWatch.stop(*_upper);
  // Both pointers are locked before unlinkSpring() clears them; the world check then skips a
  // spring that is already out.
  auto view = _springView.lock();
  auto s = _spring.lock();
  unlinkSpring();
  if (view && s && s->world()) view->deleteFromFramework(physics::EquipmentDeleteStr::SAVE_NONE);
  _lineJoint.reset();
  for (std::shared_ptr<platform::display::DisplayObject> part :
       {std::static_pointer_cast<platform::display::DisplayObject>(_bottom),
        std::static_pointer_cast<platform::display::DisplayObject>(_upper)})
    if (part->parent() && part->parent() == parent()) removeBody(part);
  Box::destory();
}

GouSpringBottom::Value GouSpringBottom::getData() {
  Value r = Box::getData();
  r["gouSpringTop_ID"] = _upper->ID;
  // The upper block is saved inside this record, with its hook's data nested in its own.
  r["gouSpringTop_data"] = _upper->getData();
  r["bottom_data"] = _bottom->getData();
  return r;
}

void GouSpringBottom::setDataBeforeAddToStage(const Value& record) {
  Box::setDataBeforeAddToStage(record);
  if (!record.isObject()) return;
  if (record["gouSpringTop_ID"].isString())
    utils::UIDUtil::bind(record["gouSpringTop_ID"].asString(), std::static_pointer_cast<utils::IIdentified>(_upper));
  _upper->setDataBeforeAddToStage(record["gouSpringTop_data"]);
  if (record["bottom_data"].isObject() && record["bottom_data"]["id"].isString())
    utils::UIDUtil::bind(record["bottom_data"]["id"].asString(), std::static_pointer_cast<utils::IIdentified>(_bottom));
}

void GouSpringBottom::setData(const Value& record) {
  if (!record.isObject()) return;
  // Kept just for the base restore, so that init() can read the nested part records, and cleared
  // right after.
  _record = record;
  Box::setData(record);
  _record = Value();
  // The base applied the record's layers; the blocks keep theirs.
  setSelectedArr({kLayer});
  if (record["gouSpringTop_ID"].isString()) {
    // The saved ID goes onto the block itself too, so the next getData() writes the same one.
    _upper->ID = record["gouSpringTop_ID"].asString();
    utils::UIDUtil::bind(_upper->ID, std::static_pointer_cast<utils::IIdentified>(_upper));
  }
}

}  // namespace mech
