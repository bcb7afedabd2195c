#pragma once
// WoodSlopesPlane: the slope and plane, a wooden ramp (about 19°) that runs
// out into a level plane 1 m long, for how far a body slides on surfaces of
// different roughness. The plane takes a cover of glass, cotton cloth or
// towel (an overlay picture; the popup sets the matching friction), a
// millimetre scale runs along the base, and while a body touches it a green
// line marks the body's front edge where it first touched (or where the drag
// tool let it go), a red line follows that edge, and the distance between
// them is shown in millimetres (3 units a millimetre) above the plane, at
// the lines' top ends.
//
// Apparatus coordinates: origin at the top-left corner of the picture, y
// down; the plane's top at y 151.05 from x 529.95 to 1534.9. Saved: the base
// record, the cover `mode` and the rolling friction `rollingFriction` the
// popup set (optional; 1 when absent).

#include <memory>

#include "mech/base/MechanicsBase.h"
#include "mech/base/WoodViewInterface.h"
#include "mech/popup/ScaleShapeEx.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace mech {

class WoodSlopesPlane : public MechanicsBase, public WoodViewInterface {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::WoodSlopesPlane";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::WoodSlopesPlanePopup";
  // The plane's top and its ends (apparatus units).
  static constexpr double kPlaneY = 151.05, kPlaneLeft = 529.95, kPlaneRight = 1534.9;
  // Rolling friction of a new build; the popup may set 0 to 2.
  static constexpr double kRollingFriction = 1, kMaxFriction = 2;
  // The readout hides this long (real time, ms) after the last contact ended.
  static constexpr double kHideDelayMs = 200;

  static std::shared_ptr<WoodSlopesPlane> create();
  ~WoodSlopesPlane() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "WoodSlopesPlane"; }
  std::string getPropertySetClassName() const override { return kPopupClassName; }
  std::optional<Point> footholdGlobalPoint() const override;
  std::optional<Point> dragDropPoint() const override { return Point{-960, -160}; }

  // The base build, rotation locked, the rolling friction, the cover.
  void init() override;
  // The measurement, every frame (also while paused).
  void update() override;

  // WoodViewInterface: 1 glass, 2 cotton cloth, 3 towel, 0 (or above 3) none.
  void setselectedIndex(int index) override;
  int mode() const override { return _mode; }

  Value getData() override;
  // Reads mode and rollingFriction (checked) first, then the base restore.
  void setData(const Value& record) override;
  void destory() override;

  // The front edge of a body and all joined to it: the largest centre-of-mass
  // x plus half the bounding box's width, in apparatus x.
  double frontEdge(const std::shared_ptr<platform::phys::Body>& body) const;

  // Parts and state, for the popup and tests.
  std::shared_ptr<platform::phys::Body> measuredBody() const { return firstConBody.lock(); }
  const std::shared_ptr<platform::display::Canvas>& startLine() const { return firstLine; }
  const std::shared_ptr<platform::display::Canvas>& endLine() const { return secondLine; }
  const std::shared_ptr<platform::display::TextField>& distanceLabel() const { return txt; }
  const std::shared_ptr<platform::display::Canvas>& dimensionLine() const { return txtLine; }
  // The cover pictures of indices 1, 2 and 3.
  std::vector<std::shared_ptr<platform::display::Image>> covers() const { return {boli, mianbu, maojin}; }

 protected:
  WoodSlopesPlane();

 private:
  void hideReadout();
  void cancelHide();

  int _mode = 0;
  std::optional<double> savedRolling_;
  std::shared_ptr<platform::display::Image> xiemian, boli, maojin, mianbu;
  std::shared_ptr<ScaleShapeEx> scale_;
  std::shared_ptr<platform::display::Canvas> firstLine, secondLine, txtLine;
  std::shared_ptr<platform::display::TextField> txt;
  std::weak_ptr<platform::phys::Body> firstConBody;
  platform::core::TimerQueue::Id flag = 0;
};

}  // namespace mech
