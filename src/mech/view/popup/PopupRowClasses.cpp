/*
 * Puts the popup row classes into the shared class register in one call, under the PopupRow role.
 */
#include "mech/view/popup/PopupRowClasses.h"

#include "mech/view/popup/GroupList2.h"
#include "mech/view/popup/GroupList3.h"
#include "mech/view/popup/HitLayerGroupList.h"
#include "mech/view/popup/ItemSlider.h"
#include "mech/view/popup/ItemStRotation.h"
#include "mech/view/popup/ItemToggle.h"
#include "mech/view/popup/MaterialList.h"
#include "mech/view/popup/QxButtonGroup.h"
#include "physics/utils/ClassRegister.h"

namespace mech {

// A new row class needs both its include above and its place in this list, or this call leaves it
// unregistered.
void PopupRowClasses::registerAll() {
  physics::ClassRegister::getInstance()
      .addCreatables<IMehanicsPop, ItemSlider, ItemToggle, ItemStRotation, GroupList2, GroupList3,
                     HitLayerGroupList, QxButtonGroup, MaterialList>(physics::ClassRole::PopupRow);
}

}  // namespace mech
