#pragma once
// PulleyCompBase: the base of the pulley apparatus that stand where the user
// puts them: a kinematic wooden body that the engine may not turn (the
// rotate tool still may).

#include <memory>

#include "mech/base/MechanicsBase.h"

namespace mech {

class PulleyCompBase : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.pulleyComp::PulleyCompBase";
  static constexpr const char* kAtlas = "PulleyCompBase";
  static constexpr const char* kOfficialPopup = "cn.com.mirelo.mech.view.popup::OfficialMechanicPopup";

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "PulleyCompBase"; }
  std::string getPropertySetClassName() const override { return kOfficialPopup; }

  // The base body, then the engine may not turn it.
  void init() override;

 protected:
  PulleyCompBase() = default;
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }
  void createMaterial() override;
};

}  // namespace mech
