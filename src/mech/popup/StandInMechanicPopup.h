#pragma once
// StandInMechanicPopup: the popup registered as physics::MinMechanicPopup,
// shown for a mechanics apparatus whose own popup class is not registered:
// the mechanics popup base with no rows, so Reset (the body takes the
// material values it was built with), Copy (a copy of the apparatus beside
// it; offered only for an apparatus of one body, since the copy is made of
// that body's record: a trolley would lose its wheels) and Delete (the
// apparatus leaves the bench with an undo snapshot).

#include <memory>

#include "mech/base/MechanicPopupBase.h"
#include "physics/view/property/MinMechanicPopup.h"

namespace mech {

class StandInMechanicPopup : public MechanicPopupBase, public physics::MinMechanicPopup {
 public:
  static std::shared_ptr<StandInMechanicPopup> create() { return make<StandInMechanicPopup>(); }
  // Registers create() as the property panel named physics::MinMechanicPopup::kClassName.
  static void registerPopupClass();
  std::string className() const override { return "MinMechanicPopup"; }

  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;
  void deleteApparatus() override;
  void resetApparatus() override;

 protected:
  friend class MechanicPopupBase;
  StandInMechanicPopup() = default;
  void init() override;
  // The apparatus may have no body of its own yet: Delete goes by the shell.
  void deleteClick(platform::display::Event* event) override;
  void resetClick(platform::display::Event* event) override;

 private:
  void closeCallout();
};

}  // namespace mech
