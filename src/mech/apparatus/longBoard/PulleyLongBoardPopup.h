#pragma once
// PulleyLongBoardPopup: the pulley board's popup, one switch for its smooth
// surface. Reset makes the surface rough again.

#include <memory>

#include "mech/base/MechanicPopupBase.h"

namespace mech {

class PulleyLongBoard;

class PulleyLongBoardPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::PulleyLongBoardPopup";
  static constexpr const char* kSmoothKey = "smooth_face";
  static std::shared_ptr<PulleyLongBoardPopup> create() { return make<PulleyLongBoardPopup>(); }
  std::string className() const override { return "PulleyLongBoardPopup"; }

  // Keeps the shell, then shows whether the board is smooth.
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;

 protected:
  friend class MechanicPopupBase;
  PulleyLongBoardPopup() = default;
  void init() override;
  // Acts only on a user's change, never on the rows' own reload.
  void sliderChange(platform::display::Event& event) override;
  void resetClick(platform::display::Event* event) override;

 private:
  std::shared_ptr<PulleyLongBoard> board() const;
};

}  // namespace mech
