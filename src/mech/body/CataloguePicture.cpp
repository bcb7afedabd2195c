/*
 * Fetches one named picture from the resource manager and shows it as the item's child.
 */
#include "mech/body/CataloguePicture.h"

#include "physics/manager/RManager.h"

namespace mech {

CataloguePicture::CataloguePicture(const std::string& atlas, const std::string& name) {
  picture_ = physics::RManager::getInstance().getImage(atlas, name);
  addChild(picture_);
}

}  // namespace mech
