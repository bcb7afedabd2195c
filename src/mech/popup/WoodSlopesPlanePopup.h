#pragma once
// WoodSlopesPlanePopup: the slope and plane's popup: a friction row and the
// surface row (none, glass, cotton cloth, towel). A surface choice shows its
// cover and gives every shape of the apparatus the surface's friction f
// (dynamic f, static f × 0.5, rolling f). The friction row shows, and sets,
// the coefficient a wooden block slides with on the apparatus (the engine
// combines f with the block's own 0.1: 0 to 0.45 for f of 0 to 2); a value
// set there is applied the same way and leaves the cover. Reset takes the cover off and
// applies friction 1. Opening it changes nothing: the rows act only on the
// user's changes. The long board's popup extends it with its track switch.

#include <memory>

#include "mech/base/MechanicPopupBase.h"

namespace mech {

class WoodViewInterface;

class WoodSlopesPlanePopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::WoodSlopesPlanePopup";
  static constexpr const char* kSurfaceKey = "surface_cover";
  enum Row { FRICTION = 0, SURFACE };
  static std::shared_ptr<WoodSlopesPlanePopup> create() { return make<WoodSlopesPlanePopup>(); }
  std::string className() const override { return "WoodSlopesPlanePopup"; }

  // Keeps the shell, then shows the coefficient a wooden block slides with
  // on the apparatus, and its cover.
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;

 protected:
  friend class MechanicPopupBase;
  WoodSlopesPlanePopup() = default;
  void init() override;
  void sliderChange(platform::display::Event& event) override;
  void resetClick(platform::display::Event* event) override;
  // The surface row's choice.
  void groupListHandle(platform::display::Event& event);
  // Surface friction f on every shape of the edited body (dynamic f, static
  // f × 0.5, rolling f), kept in the item's material; with showRows the
  // records follow.
  void freshFriction(double f, bool showRows = true);
  // The edited apparatus as a surface apparatus (null when it is none).
  WoodViewInterface* surface() const;
  // Rows after the two surface rows (the long board's track switch).
  virtual void addRows() {}
  // Loads the records of those rows from the bound item.
  virtual void bindRows() {}

  // The item's shown friction when the popup was bound.
  double shownFriction() const;
};

}  // namespace mech
