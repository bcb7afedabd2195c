#include "mech/popup/SimpleMechanicPopup.h"

#include "physics/utils/ClassRegister.h"

namespace mech {

void SimpleMechanicPopup::registerPopupClass() {
  physics::ClassRegister::getInstance().add<physics::IPropertySet>(
      physics::ClassRole::PropertyPanel, kClassName, [] {
        return std::static_pointer_cast<physics::IPropertySet>(
            MechanicPopupBase::make<SimpleMechanicPopup>());
      });
}

void SimpleMechanicPopup::init() {
  dp.clear();
  onlyDelbtn = true;
  isAdd_copyBtn = false;
  MechanicPopupBase::init();
  // The base puts Reset beside Delete; this popup offers Delete alone.
  if (resetButton()) removeItem(resetButton().get());
}

}  // namespace mech
