#pragma once
// CatalogueBall: a ready-made steel ball of the equipment catalogue. A
// dynamic circle whose radius is half its picture's width (whole px), drawn
// by the picture alone (no material skin, no centre dot), of steel
// (density 7.9 g/cm³) on top of the aluminium build. It cannot be sliced.

#include <memory>
#include <string>

#include "mech/body/Circle.h"
#include "platform/display/Image.h"

namespace mech {

class CatalogueBall : public Circle {
 public:
  static constexpr double kSteelDensity = 7.9;  // g/cm³

  // The base build, then every shape and the item's material turn to steel.
  void init() override;
  std::string getPropertySetClassName() const override;
  // The ball's picture, centred on the body origin.
  const std::shared_ptr<platform::display::Image>& picture() const { return picture_; }

 protected:
  // atlas / name: the picture in the start-up resources; side: its drawn
  // width in px, used when the resources are not loaded.
  CatalogueBall(const std::string& atlas, const std::string& name, double side);

 private:
  std::shared_ptr<platform::display::Image> picture_;
};

}  // namespace mech
