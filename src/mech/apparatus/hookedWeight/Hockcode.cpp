#include "mech/apparatus/hookedWeight/Hockcode.h"

#include "mech/joint/JointUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/hook/HockGouBottom.h"
#include "mech/apparatus/hookedWeight/HockGouTop.h"

namespace mech {

namespace {

// Where the hooks and the weight's picture stand, with their pivots.
constexpr const char* kLayout = R"({"bottom":{"x":-1.75,"y":35.65,"pivotX":12,"pivotY":14},)"
                                R"("middle":{"x":0,"y":0,"pivotX":39,"pivotY":24},)"
                                R"("top":{"x":2.7,"y":-36.1,"pivotX":12,"pivotY":14.5}})";
// The hook pictures' sizes (px), standing in when the atlas lacks them.
constexpr double kHookWidth = 24, kTopHeight = 29, kBottomHeight = 28;

}  // namespace

std::shared_ptr<Hockcode> Hockcode::create() { return std::shared_ptr<Hockcode>(new Hockcode()); }

Hockcode::Hockcode() : Box(0, 0, kWidth, kHeight) {
  platform::phys::Material m;
  m.elasticity = 0.1;
  m.dynamicFriction = 0.57;
  m.staticFriction = 0.74;
  m.density = 2.7;
  m.rollingFriction = 0.001;
  _material = m;
  setAllowSlice(false);
  setAllowRotation(false);
  middle = ImageUtil::pictureOr(kAtlas, "middle", kWidth, kHeight);
  addChild(middle);
  addChild(makeMassLabel(-20));
  xyMessage = kLayout;
  registerPart("middle", [this] { return middle; });
  registerPart("top", [this] { return std::static_pointer_cast<platform::display::DisplayObject>(top); });
  registerPart("bottom",
               [this] { return std::static_pointer_cast<platform::display::DisplayObject>(bottom); });
}

std::vector<std::shared_ptr<platform::phys::Body>> Hockcode::allBody() const {
  return {_body, top ? top->body() : nullptr, bottom ? bottom->body() : nullptr};
}

std::vector<std::shared_ptr<platform::phys::Body>> Hockcode::hookBodies() const {
  return {top ? top->body() : nullptr, bottom ? bottom->body() : nullptr};
}

void Hockcode::init() {
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body) return;
  _body->setBullet(true);
  top = HockGouTop::create(ImageUtil::pictureOr(kAtlas, "top", kHookWidth, kTopHeight));
  bottom = HockGouBottom::create(ImageUtil::pictureOr(kAtlas, "bottom", kHookWidth, kBottomHeight));
  // Behind the weight's other parts.
  addBodyAt(bottom, 0);
  addBodyAt(top, 0);
  // A restored weight takes its hooks back from their records, with their
  // identifiers and joins: a partner restored before it is joined now, one
  // restored after joins it then.
  // They keep the poses their records give (the layout would move them by
  // the joints' last small give, and a file saved again would differ).
  std::vector<std::pair<HockBase*, platform::display::Point>> kept;
  auto restore = [this, &kept](HockBase& hook, const char* key) {
    if (_record.isObject() && _record[key].isObject()) {
      hook.setData(_record[key]);
      if (hook.body()) kept.emplace_back(&hook, platform::display::Point{hook.x(), hook.y()});
    }
    if (!hook.body()) hook.init();  // none saved, or a record the hook refused
  };
  restore(*top, "top_data");
  restore(*bottom, "bottom_data");
  for (auto& h : hookBodies())
    if (h) h->setMass(kHookMass);
  _body->setMass(50 - 2 * kHookMass);
  _body->setAllowRotation(false);
  updateXY();
  for (auto& [hook, at] : kept) {
    hook->setX(at.x);
    hook->setY(at.y);
    hook->body()->setPosition({at.x, at.y});
  }
  top->bindParent = std::static_pointer_cast<MechanicsBase>(shared_from_this());
  for (auto& h : hookBodies())
    if (h) JointUtil::createWeldJoint(_body, h, _body->worldPointToLocal(h->position()), {0, 0});
  liftWatch_.start(*this, top);
  setselectedIndex(_mode);
  if (_dropPivot) {
    const platform::phys::Vec2 d{40 - _dropPivot->x, 50 - _dropPivot->y};
    for (auto& b : allBody())
      if (b) b->setPosition(b->position() + d);
    setX(x() + d.x);
    setY(y() + d.y);
    _dropPivot.reset();
  }
}

void Hockcode::destory() {
  liftWatch_.stop(*this);
  for (std::shared_ptr<platform::display::DisplayObject> h : {std::static_pointer_cast<platform::display::DisplayObject>(top),
                                                             std::static_pointer_cast<platform::display::DisplayObject>(bottom)})
    if (h && h->parent() && h->parent() == parent()) removeBody(h);
  Box::destory();
}

Hockcode::Value Hockcode::getData() {
  Value r = Box::getData();
  r["mode"] = _mode;
  if (top) r["top_data"] = top->getData();
  if (bottom) r["bottom_data"] = bottom->getData();
  return r;
}

void Hockcode::setData(const Value& record) {
  if (record.isObject()) _mode = restoredMode(record["mode"]);
  _record = record;
  Box::setData(record);
  _record = Value();
}

}  // namespace mech
