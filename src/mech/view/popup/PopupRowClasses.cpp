#include "mech/view/popup/PopupRowClasses.h"

#include "mech/view/popup/ItemSlider.h"
#include "mech/view/popup/ItemStRotation.h"
#include "mech/view/popup/ItemToggle.h"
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
}

}  // namespace mech
