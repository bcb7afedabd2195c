#include "mech/body/BeveledBoard.h"

#include "mech/popup/OfficialMechanicPopup.h"
#include "physics/manager/RManager.h"

namespace mech {

std::shared_ptr<BeveledBoard> BeveledBoard::create() {
  return std::shared_ptr<BeveledBoard>(new BeveledBoard());
}

BeveledBoard::BeveledBoard() {
  setAllowSlice(false);
  setHasSkin(false);
  // The wedge outline in the picture's frame: the tall left end, the thin
  // right tip and a slight kink along the slope.
  points = std::vector<platform::phys::Vec2>{{2, 112.85}, {1261.5, 110.85}, {633.25, 55.9}, {2, 0.9}};
  _material = platform::phys::Material::wood();
  picture_ = physics::RManager::getInstance().getImage(kAtlas, "beveledboard");
  picture_->setTouchable(false);
  addChild(picture_);
}

std::string BeveledBoard::getPropertySetClassName() const { return OfficialMechanicPopup::kClassName; }

}  // namespace mech
