/*
 * Shows one display turned in 3D by flattening the turn into a plain 2D matrix. addIDisplay sets
 * the wrapped display, and play, stop and the depth and name getters look up its type on each
 * call. A wrapped display that is no ZClip ignores play and stop.
 */
#include "tavra/movie/ZSprite3D.h"

#include <cmath>

#include "tavra/movie/ZClip.h"
#include "tavra/tooles/Util.h"

namespace tavra {

void ZSprite3D::addIDisplay(const std::shared_ptr<platform::display::DisplayObject>& d) {
  d_ = d;
  removeChildren();
  if (d) addChild(d);
}

void ZSprite3D::set3d(const FrameObject::Obj3d& o) {
  // R = Rz·Ry·Rx·S, seen along z: the upper 2 × 2 block is the 2D matrix.
  double cx = std::cos(o.rotationX), sx = std::sin(o.rotationX);
  double cy = std::cos(o.rotationY), sy = std::sin(o.rotationY);
  double cz = std::cos(o.rotationZ), sz = std::sin(o.rotationZ);
  platform::display::Matrix m;
  // Turning about y narrows the width: with rotationY = π/3, scaleX = 2 and no other turn, a = 1 ·
  // 0.5 · 2 = 1 and b = 0.
  m.a = cz * cy * o.scaleX;
  m.b = sz * cy * o.scaleX;
  m.c = (cz * sy * sx - sz * cx) * o.scaleY;
  m.d = (sz * sy * sx + cz * cx) * o.scaleY;
  m.tx = o.x;
  m.ty = o.y;
  Util::setTransformationMatrix(*this, m);
  setPivotX(o.cx);
  setPivotY(o.cy);
}

void ZSprite3D::play() {
  if (auto clip = std::dynamic_pointer_cast<ZClip>(d_)) clip->play();
}

void ZSprite3D::stop() {
  if (auto clip = std::dynamic_pointer_cast<ZClip>(d_)) clip->stop();
}

int ZSprite3D::img_depth() const {
  auto* d = dynamic_cast<const IDisplay*>(d_.get());
  return d ? d->img_depth() : 0;
}

std::string ZSprite3D::displayLibName() const {
  auto* d = dynamic_cast<const IDisplay*>(d_.get());
  return d ? d->displayLibName() : std::string();
}

}  // namespace tavra
