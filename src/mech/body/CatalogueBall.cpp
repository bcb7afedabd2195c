#include "mech/body/CatalogueBall.h"

#include <cmath>

#include "mech/popup/OfficialMechanicPopup.h"
#include "physics/manager/RManager.h"

namespace mech {

CatalogueBall::CatalogueBall(const std::string& atlas, const std::string& name, double side)
    : Circle(0, 0, side / 2) {
  setAllowSlice(false);
  setHasSkin(false);
  picture_ = physics::RManager::getInstance().getImage(atlas, name);
  double w = picture_->width(), h = picture_->height();
  // Without the resources the picture is empty; the ball keeps its drawn size.
  if (!(w > 0 && h > 0)) w = h = side;
  _radius = int(std::trunc(w / 2));
  addChild(picture_);
  picture_->setX(-std::trunc(w / 2));
  picture_->setY(-std::trunc(h / 2));
  // The picture takes the touches a material skin takes on a drawn body, so
  // a double tap on the ball reaches its shell and opens the popup.
  picture_->setTouchable(true);
}

void CatalogueBall::init() {
  Circle::init();
  if (!_body) return;
  for (auto& s : _body->shapes()) {
    auto m = s->material();
    m.density = kSteelDensity;
    s->setMaterial(m);
  }
  if (_material) _material->density = kSteelDensity;
}

std::string CatalogueBall::getPropertySetClassName() const { return OfficialMechanicPopup::kClassName; }

}  // namespace mech
