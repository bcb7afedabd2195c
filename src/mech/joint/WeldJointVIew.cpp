/*
 * Sets up a selectable joint marker whose radius comes from adding its picture.
 */
#include "mech/joint/WeldJointVIew.h"

#include "mech/joint/JointViewArt.h"
#include "mech/model/MechStr.h"

namespace mech {

std::shared_ptr<WeldJointVIew> WeldJointVIew::create() {
  // The constructor is protected, so std::make_shared could not call it.
  return std::shared_ptr<WeldJointVIew>(new WeldJointVIew());
}

WeldJointVIew::WeldJointVIew() {
  _radius = JointViewArt::addCentred(*this, JointViewArt::FIXED);
  setJointViewCanSelect(true);
}

std::string WeldJointVIew::restoreCommand() const { return MechStr::CREATE_WELD_JOINT_COMMAND; }

}  // namespace mech
