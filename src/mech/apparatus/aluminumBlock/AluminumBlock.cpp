#include "mech/apparatus/aluminumBlock/AluminumBlock.h"

#include <sstream>

#include "mech/joint/JointUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/apparatus/aluminumBlock/AluminumHook.h"

namespace mech {

namespace {

std::string layoutOf(const char* name, platform::phys::Vec2 at, platform::phys::Vec2 pivot) {
  std::ostringstream s;
  s << '"' << name << "\":{\"x\":" << at.x << ",\"y\":" << at.y << ",\"pivotX\":" << pivot.x
    << ",\"pivotY\":" << pivot.y << '}';
  return s.str();
}

}  // namespace

AluminumBlock::AluminumBlock(const Look& look) : Box(0, 0, look.width, look.height) {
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
  updateXY();
  if (auto hb = gou->body()) {
    // Held at its lower end, a little inside the block's top.
    const double d = gou->height() / 2 - 2;
    const platform::phys::Vec2 at = hb->position() + platform::phys::Vec2{0, d};
    JointUtil::createWeldJoint(_body, hb, _body->worldPointToLocal(at), {0, d});
  }
  gou->bindParent = std::static_pointer_cast<MechanicsBase>(shared_from_this());
  liftWatch_.start(*this, gou);
}

void AluminumBlock::destory() {
  liftWatch_.stop(*this);
  if (gou && gou->parent() && gou->parent() == parent()) removeBody(gou);
  Box::destory();
}

}  // namespace mech
