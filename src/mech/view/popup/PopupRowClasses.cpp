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

namespace {

template <class Row>
void add() {
  physics::ClassRegister::getInstance().add<IMehanicsPop>(physics::ClassRole::PopupRow, Row::kClassName, [] {
    return std::static_pointer_cast<IMehanicsPop>(Row::create());
  });
}

}  // namespace

void PopupRowClasses::registerAll() {
  add<ItemSlider>();
  add<ItemToggle>();
  add<ItemStRotation>();
  add<GroupList2>();
  add<GroupList3>();
  add<HitLayerGroupList>();
  add<QxButtonGroup>();
  add<MaterialList>();
}

}  // namespace mech
