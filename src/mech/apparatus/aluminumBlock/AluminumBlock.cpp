/*
 * Builds a block and its hook as two bodies held together by a weld. The constructor prepares
 * pictures, material and layout; the bodies appear in init, which needs the block first, then the
 * hook, its placement, the weld and last the mass. The hook's rise and x, kept from the layout,
 * let resize put the hook back on a block of another height. Saving and restoring treat the hook
 * as a nested record.
 */
#include "mech/apparatus/aluminumBlock/AluminumBlock.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "mech/base/MechObjVO.h"
#include "mech/joint/JointUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/apparatus/aluminumBlock/AluminumHook.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"

namespace mech {

namespace {

// Writes one member of a JSON object without the outer braces, which the caller adds when joining
// members. The name goes in unescaped, and numbers carry the stream's default six significant
// digits.
std::string layoutOf(const char* name, platform::phys::Vec2 at, platform::phys::Vec2 pivot) {
  std::ostringstream s;
  s << '"' << name << "\":{\"x\":" << at.x << ",\"y\":" << at.y << ",\"pivotX\":" << pivot.x
    << ",\"pivotY\":" << pivot.y << '}';
  return s.str();
}

}  // namespace

platform::phys::Vec2 AluminumBlock::sizeFor(double grams, platform::phys::Vec2 like) {
  const double area = grams / kDensity * 1000;
  const double aspect = like.x > 0 && like.y > 0 ? like.x / like.y : 1;
  double w = std::sqrt(area * aspect);
  w = std::min(w, kMaxWidth);
  return {w, area / w};
}

double AluminumBlock::volume() const {
  if (!_body) return _width * _height / 1000;
  double area = 0;
  for (auto& shape : _body->shapes()) area += shape->area();
  return area / 1000;
}

AluminumBlock::AluminumBlock(const Look& look) : Box(0, 0, look.width, look.height) {
  _grams = look.grams;
  // y points down, so the hook's y is negative: with a height of 168.35 and a hook at -103.475 the
  // rise is 103.475 - 84.175 = 19.3.
  _hookRise = -look.hookAt.y - look.height / 2;
  _hookX = look.hookAt.x;
  _pictureSize = look.pictureSize;
  _pictureScaled = look.scaled;
  platform::phys::Material m;
  m.elasticity = 0.1;
  m.dynamicFriction = 0.57;
  m.staticFriction = 0.74;
  m.density = 2.7;
  m.rollingFriction = 0.001;
  _material = m;
  setAllowSlice(false);
  setAllowRotation(false);

  block = ImageUtil::pictureOr(look.atlas, "block0000", look.pictureSize.x, look.pictureSize.y);
  if (look.scaled && block->width() > 0 && block->height() > 0) {
    block->setScaleX(look.width / block->width());
    block->setScaleY(look.height / block->height());
  }
  addChild(block);
  gou = AluminumHook::create(ImageUtil::pictureOr(look.atlas, "gou0000", look.hookSize.x, look.hookSize.y));
  xyMessage = "{" + layoutOf("gou", look.hookAt, look.hookPivot) + "," +
              layoutOf("block", look.pictureAt, look.picturePivot) + "}";
  registerPart("gou", [this] { return std::static_pointer_cast<platform::display::DisplayObject>(gou); });
  registerPart("block", [this] { return block; });
}

// Either entry is null until that body is built, so callers must check both.
std::vector<std::shared_ptr<platform::phys::Body>> AluminumBlock::allBody() const {
  return {_body, gou ? gou->body() : nullptr};
}

void AluminumBlock::init() {
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body) return;
  _body->setAllowRotation(false);
  addBody(gou);
  gou->init();
  // The hook must be in place before the weld, whose block anchor is worked out from the hook's
  // current position.
  updateXY();
  if (auto hb = gou->body()) {
    // Held at its lower end, a little inside the block's top.
    const double d = gou->height() / 2 - 2;
    const platform::phys::Vec2 at = hb->position() + platform::phys::Vec2{0, d};
    _hookWeld = JointUtil::createWeldJoint(_body, hb, _body->worldPointToLocal(at), {0, d});
  }
  if (_grams > 0) {
    // Block and hook together weigh the block's mass.
    const double hook = gou && gou->body() ? gou->body()->mass() : 0;
    // The hook's mass is known only after its init. The floor of 0.01 keeps the block's mass
    // positive when the hook alone weighs as much as the whole.
    _body->setMass(std::max(0.01, _grams - hook));
  }
  gou->bindParent = std::static_pointer_cast<MechanicsBase>(shared_from_this());
  liftWatch_.start(*this, gou);
}

void AluminumBlock::resize(platform::phys::Vec2 size) {
  // Written as a negated test so that NaN is refused along with zero and negative sizes.
  if (!(size.x > 0) || !(size.y > 0)) return;
  // The ratios need the old size, so they are taken before _width and _height are overwritten.
  const double sx = size.x / _width, sy = size.y / _height;
  _width = size.x;
  _height = size.y;
  if (block && _pictureSize.x > 0 && _pictureSize.y > 0) {
    // The picture covers the body, whichever size it was drawn at.
    block->setScaleX(size.x / _pictureSize.x);
    block->setScaleY(size.y / _pictureSize.y);
    block->setPivotX(_pictureSize.x / 2);
    block->setPivotY(_pictureSize.y / 2);
    block->setX(0);
    block->setY(0);
  }
  if (!_body) return;
  for (auto& shape : _body->shapes()) shape->scale(sx, sy);
  auto hb = gou ? gou->body() : nullptr;
  if (!hb) return;
  // The hook stands as far above the new top as above the old one.
  const double d = gou->height() / 2 - 2;
  const platform::phys::Vec2 hookAt{_hookX, -size.y / 2 - _hookRise};
  hb->setPosition(_body->localPointToWorld(hookAt));
  // The hook takes the block's velocity, so the move leaves no relative motion for the weld to
  // correct.
  hb->setVelocity(_body->velocity());
  // The anchor on the block follows the hook; left at the old height, it would pull the hook back
  // there. For a hook 43 high, d is 19.5, so a rise of 19.3 puts the anchor 0.2 px inside the top.
  if (auto weld = std::dynamic_pointer_cast<platform::phys::WeldJoint>(_hookWeld))
    weld->anchor1 = hookAt + platform::phys::Vec2{0, d};
}

AluminumBlock::Value AluminumBlock::getData() {
  Value r = Box::getData();
  if (gou) r["gouData"] = gou->getData();
  return r;
}

void AluminumBlock::setDataBeforeAddToStage(const Value& record) {
  Box::setDataBeforeAddToStage(record);
  if (gou && record.isObject() && record["gouData"].isObject()) gou->setDataBeforeAddToStage(record["gouData"]);
}

void AluminumBlock::setData(const Value& record) {
  const bool withHook = gou && record.isObject() && record["gouData"].isObject();
  if (withHook) gou->setData(record["gouData"]);
  Box::setData(record);
  // The block's build lays its hook out afresh: the hook takes back the
  // place and motion it was saved with (welded, they match the block's).
  auto hb = withHook && _body && gou->restored() ? gou->body() : nullptr;
  if (!hb) return;
  const auto& saved = record["gouData"];
  // Pose and velocity are read separately: one that cannot be read leaves the hook with what the
  // build gave it.
  if (auto pose = MechObjVO::fromValue(saved["mech"])) hb->setPosition({pose->x, pose->y});
  if (auto v = vec2FromValue(saved["velocity"])) hb->setVelocity(*v);
  gou->placeViewAsSaved(saved);
}

void AluminumBlock::destory() {
  liftWatch_.stop(*this);
  // The hook is a separate child of the block's parent, so it is removed here, while parent() can
  // still be compared, before the base tears the block down.
  if (gou && gou->parent() && gou->parent() == parent()) removeBody(gou);
  Box::destory();
}

}  // namespace mech
