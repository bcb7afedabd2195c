#pragma once
// BenchScreen: the lab bench screen as it stands until the bench itself is
// built: an empty, transparent screen of 2048 × H with the equipment
// container, into which the mechanics module lays its touch surface and
// floor. The bench's own view replaces it under the same screen id.

#include <memory>

#include "physics/base/BaseSprite.h"

namespace physics {

class BenchScreen : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view::BenchScreen";
  static std::shared_ptr<BenchScreen> create() { return std::shared_ptr<BenchScreen>(new BenchScreen()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "BenchScreen"; }

  // The container of the equipment shells, the touch surface and the floor.
  const std::shared_ptr<platform::display::Sprite>& equipmentContainer() const { return equipment_; }

 private:
  BenchScreen();
  std::shared_ptr<platform::display::Sprite> equipment_;
};

}  // namespace physics
