#include "mech/apparatus/hookSpring/GouSpringTop.h"

#include "mech/joint/JointUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/util/MaterialUtil.h"
#include "mech/apparatus/hookSpring/GouSTop.h"
#include "mech/apparatus/hookSpring/RecordPose.h"
#include "utils/UIDUtil.h"

namespace mech {

namespace {
// The top hook's picture and the point it stands on (px): the hook rises
// above the block, its stem reaching into it.
constexpr double kHookWidth = 30, kHookHeight = 50, kHookPivotX = 15, kHookPivotY = 45;
}  // namespace

std::shared_ptr<GouSpringTop> GouSpringTop::create() {
  return std::shared_ptr<GouSpringTop>(new GouSpringTop());
}

GouSpringTop::GouSpringTop() : Box(0, 0, kWidth, kHeight) {
  _material = MaterialUtil::getMaterial(MaterialUtil::AL);
  setAllowSlice(false);
  setAllowRotation(false);
  auto skin = ImageUtil::pictureOr("GouSpring", "top", kHookWidth, kHookHeight);
  skin->setPivotX(kHookPivotX);
  skin->setPivotY(kHookPivotY);
  _top = GouSTop::create(skin);
}

std::vector<std::shared_ptr<platform::phys::Body>> GouSpringTop::allBody() const {
  return {_body, _top ? _top->body() : nullptr};
}

void GouSpringTop::init() {
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body) return;
  _body->setBullet(true);
  _body->setAllowRotation(false);
  setSelectedArr({kLayer});
  addBodyAt(_top, 0);
  // A restored hook keeps the pose its record gives; a new one goes onto
  // the block's centre. A restored block stands at its record's pose before
  // the weld measures the hook against it: its picture's place in the
  // record may lag (a record taken before the first frame holds 0, 0).
  if (_record.isObject() && _record["top_data"].isObject()) {
    placeAtRecord(*_body, _record);
    _top->setData(_record["top_data"]);
  } else {
    _top->init();
    placeHook();
  }
  auto hb = _top->body();
  if (!hb) return;
  JointUtil::createWeldJoint(_body, hb, _body->worldPointToLocal(hb->position()), {0, 0});
}

void GouSpringTop::placeHook() {
  if (auto hb = _top->body(); hb && _body) {
    hb->setPosition(_body->position());
    hb->setRotation(_body->rotation());
  }
}

void GouSpringTop::destory() {
  if (_top && _top->parent() && _top->parent() == parent()) removeBody(_top);
  Box::destory();
}

GouSpringTop::Value GouSpringTop::getData() {
  Value r = Box::getData();
  if (_top) r["top_data"] = _top->getData();
  return r;
}

void GouSpringTop::setDataBeforeAddToStage(const Value& record) {
  Box::setDataBeforeAddToStage(record);
  if (record.isObject() && record["top_data"].isObject() && record["top_data"]["id"].isString())
    utils::UIDUtil::bind(record["top_data"]["id"].asString(), std::static_pointer_cast<utils::IIdentified>(_top));
}

void GouSpringTop::setData(const Value& record) {
  _record = record;
  Box::setData(record);
  _record = Value();
  setSelectedArr({kLayer});
  if (_body) _body->setAllowRotation(false);
}

}  // namespace mech
