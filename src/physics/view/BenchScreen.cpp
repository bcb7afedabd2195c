/*
 * Sets up the bench sprite with one named, empty container for equipment.
 */
#include "physics/view/BenchScreen.h"

namespace physics {

BenchScreen::BenchScreen() {
  setName("bodyView");
  equipment_ = platform::display::Sprite::create();
  equipment_->setName("equipmentContainer");
  addChild(equipment_);
}

}  // namespace physics
