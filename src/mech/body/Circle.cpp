/*
 * Builds a dynamic circle from a truncated radius and keeps a centre dot above its material skin.
 * init makes the dot, and both skin methods let the base draw first and then raise it.
 */
#include "mech/body/Circle.h"

#include <cmath>

namespace mech {

std::shared_ptr<Circle> Circle::create(double x, double y, double radius) {
  return std::shared_ptr<Circle>(new Circle(x, y, radius));
}

Circle::Circle(double, double, double radius) {
  // A radius that is no number builds no circle (the base's box instead).
  _radius = std::isfinite(radius) ? int(std::trunc(radius)) : 0;
}

void Circle::defineBody() { _bodyType = platform::phys::BodyType::Dynamic; }

void Circle::init() {
  MechanicsBase::init();
  // A repeated init keeps the dot it already has.
  if (!dot_) {
    dot_ = platform::display::Canvas::create();
    dot_->setTouchable(false);
    auto& g = dot_->graphics();
    g.beginFill(kDotColour, 1);
    g.drawCircle(0, 0, kDotRadius);
    g.endFill();
  }
}

// Does nothing before init has made the dot, so a skin drawn earlier than that stays without one.
void Circle::showDot() {
  if (dot_) addChild(dot_);  // re-adding moves it to the top
}

void Circle::changeMaterialSkin(const std::shared_ptr<platform::display::Texture>& texture) {
  MechanicsBase::changeMaterialSkin(texture);
  showDot();
}

void Circle::createMaterialSkin(const std::optional<platform::display::Matrix>& matrix,
                                const std::shared_ptr<platform::display::Texture>& texture) {
  MechanicsBase::createMaterialSkin(matrix, texture);
  showDot();
}

}  // namespace mech
