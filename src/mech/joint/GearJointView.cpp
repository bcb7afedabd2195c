/*
 * Builds a gear's centre marker: a centred bearing picture on a view with moving and slicing
 * switched off.
 */
#include "mech/joint/GearJointView.h"

#include "mech/joint/JointViewArt.h"

namespace mech {

std::shared_ptr<GearJointView> GearJointView::create() {
  return std::shared_ptr<GearJointView>(new GearJointView());
}

GearJointView::GearJointView() {
  JointViewArt::addCentred(*this, JointViewArt::BEARING);
  setAllowMove(false);
  setAllowSlice(false);
}

}  // namespace mech
