#pragma once
// SimpleMechanicPopup: the property popup of apparatus that offer nothing
// to set: no rows, the Delete button only.

#include <memory>
#include <string>

#include "mech/base/MechanicPopupBase.h"

namespace mech {

class SimpleMechanicPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  // Enters the class in the registry's property-panel role.
  static void registerPopupClass();
  std::string qualifiedClassName() const { return kClassName; }
  std::string className() const override { return "SimpleMechanicPopup"; }

 protected:
  friend class MechanicPopupBase;
  SimpleMechanicPopup() = default;
  void init() override;
};

}  // namespace mech
