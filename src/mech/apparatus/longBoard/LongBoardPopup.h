#pragma once
// LongBoardPopup: the long board's popup: the slope popup's friction and
// surface rows and the open-track switch. Reset applies friction 1 and
// switches the track readout off, keeping the chosen cover.

#include <memory>

#include "mech/popup/WoodSlopesPlanePopup.h"

namespace mech {

class LongBoard;

class LongBoardPopup : public WoodSlopesPlanePopup {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::LongBoardPopup";
  static constexpr const char* kTrackKey = "openTrack";
  enum { TRACK = SURFACE + 1 };
  static std::shared_ptr<LongBoardPopup> create() { return make<LongBoardPopup>(); }
  std::string className() const override { return "LongBoardPopup"; }

 protected:
  friend class MechanicPopupBase;
  LongBoardPopup() = default;
  void addRows() override;
  void bindRows() override;
  void sliderChange(platform::display::Event& event) override;
  void resetClick(platform::display::Event* event) override;

 private:
  std::shared_ptr<LongBoard> board() const;
};

}  // namespace mech
