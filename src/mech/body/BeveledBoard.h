#pragma once
// BeveledBoard: the inclined wooden board of the catalogue, a wedge about
// 1260 px long rising from 2 px at its right end to 112 px at its left. It
// stays where it is put (kinematic: gravity and collisions do not move it)
// while bodies slide down its slope, and it cannot be sliced. The body
// origin is the picture's top-left corner.

#include <memory>

#include "mech/base/MechanicsBase.h"
#include "platform/display/Image.h"

namespace mech {

class BeveledBoard : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::BeveledBoard";
  static constexpr const char* kAtlas = "beveledboard";

  static std::shared_ptr<BeveledBoard> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "BeveledBoard"; }
  std::string getPropertySetClassName() const override;
  const std::shared_ptr<platform::display::Image>& picture() const { return picture_; }

 protected:
  BeveledBoard();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }

 private:
  std::shared_ptr<platform::display::Image> picture_;
};

}  // namespace mech
