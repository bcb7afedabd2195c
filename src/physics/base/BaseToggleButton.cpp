/*
 * Builds toggle buttons from BaseButton's parameters, so a change there restyles both kinds.
 */
#include "physics/base/BaseToggleButton.h"

#include "physics/base/BaseButton.h"

namespace physics {

std::shared_ptr<BaseToggleButton> BaseToggleButton::create() {
  return std::shared_ptr<BaseToggleButton>(new BaseToggleButton(BaseButton::baseParams()));
}

}  // namespace physics
