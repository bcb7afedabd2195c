#pragma once
// MinMechanicPopup: the property popup of a mechanics apparatus whose own
// popup class is not in the class registry: the mechanics popup base with no
// rows, so Reset (the body takes the material values it was built with),
// Copy (a copy of the apparatus beside it) and Delete (the apparatus leaves
// the bench with an undo snapshot). The bench mediator makes one per popup
// class name and shows it in a callout on the apparatus.

#include <memory>

#include "mech/base/MechanicPopupBase.h"

namespace physics {

class MinMechanicPopup : public mech::MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.property::MinMechanicPopup";

  static std::shared_ptr<MinMechanicPopup> create() { return make<MinMechanicPopup>(); }
  std::string className() const override { return "MinMechanicPopup"; }

  // What Delete and Reset do.
  void deleteApparatus();
  void resetApparatus();

 protected:
  friend class mech::MechanicPopupBase;
  MinMechanicPopup() = default;
  void init() override;
  // The apparatus may have no body of its own yet: Delete goes by the shell.
  void deleteClick(platform::display::Event* event) override;
  void resetClick(platform::display::Event* event) override;

 private:
  void closeCallout();
};

}  // namespace physics
