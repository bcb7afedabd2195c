#pragma once
// Circle: the circular dynamic body of the sandbox (the circle tool's body)
// and the base of every circular part (wheels, balls, discs). Its radius is
// a whole number of px; its shape is the base's one circle on the body
// origin, of aluminium unless a subclass sets another material first. A red
// centre dot (radius 2.5 px) lies above the material skin whenever one is
// drawn.

#include <memory>

#include "mech/base/MechanicsBase.h"

namespace mech {

class Circle : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Circle";
  static constexpr double kDotRadius = 2.5;
  static constexpr std::uint32_t kDotColour = 0xFF0000;

  // x and y are not used (the bench places the view); the radius is
  // truncated toward zero (30.9 gives 30).
  static std::shared_ptr<Circle> create(double x = 0, double y = 0, double radius = 30);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Circle"; }

  // The base build, then the centre dot is made (shown with a skin).
  void init() override;
  void changeMaterialSkin(const std::shared_ptr<platform::display::Texture>& texture) override;
  void createMaterialSkin(const std::optional<platform::display::Matrix>& matrix = std::nullopt,
                          const std::shared_ptr<platform::display::Texture>& texture = nullptr) override;
  // The centre dot; null before init.
  const std::shared_ptr<platform::display::Canvas>& centreDot() const { return dot_; }

 protected:
  Circle(double x, double y, double radius);
  void defineBody() override;

 private:
  void showDot();
  std::shared_ptr<platform::display::Canvas> dot_;
};

}  // namespace mech
