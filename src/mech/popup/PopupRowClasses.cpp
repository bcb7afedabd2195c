/*
 * Hands the popup row classes to the class registry in one call, with IMehanicsPop as the
 * interface they share. registerAll has to run before a popup makes its rows from the registry.
 */
#include "mech/popup/PopupRowClasses.h"

#include "mech/popup/GroupList2.h"
#include "mech/popup/GroupList3.h"
#include "mech/popup/GroupList4.h"
#include "mech/popup/HitLayerGroupList.h"
#include "mech/popup/ItemSlider.h"
#include "mech/popup/ItemStRotation.h"
#include "mech/popup/ItemToggle.h"
#include "mech/popup/MaterialList.h"
#include "mech/popup/QxButtonGroup.h"
#include "physics/utils/ClassRegister.h"

namespace mech {

void PopupRowClasses::registerAll() {
  // A row class must stand in this list to be entered here under the popup-row role.
  physics::ClassRegister::getInstance()
      .addCreatables<IMehanicsPop, ItemSlider, ItemToggle, ItemStRotation, GroupList2, GroupList3,
                     GroupList4, HitLayerGroupList, QxButtonGroup, MaterialList>(physics::ClassRole::PopupRow);
}

}  // namespace mech
