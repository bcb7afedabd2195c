#pragma once
// Nail: a nail driven into the topmost body under it (or into the
// background), holding a band anchor just above its head that catches
// rubber-band ends; its label shows how many bands it holds. Lifted by the
// drag tool it lets go of its host; set down it is driven in again. Carts
// roll over nails. Saved as the base record: a restored nail is driven in
// again, the bands it held are not kept.

#include <cstdint>
#include <memory>

#include "interfaces/ISensor.h"
#include "mech/body/Box.h"
#include "mech/hook/RubberCarHock.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace platform::phys {
class PreListener;
class WeldJoint;
}  // namespace platform::phys

namespace mech {

class Nail : public Box, public interfaces::ISensor {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Nail";
  static constexpr const char* kAtlas = "nail";
  // The anchor sits this far above the nail's centre (px).
  static constexpr double kAnchorAbove = 5;

  static std::shared_ptr<Nail> create();
  ~Nail() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Nail"; }

  // The box, the touch area, the anchor, the cart filter; then driven in.
  void init() override;
  // On top of the bench unless dragged; the band count shown. The first
  // frame drives the nail in again, so that a host restored after it is found.
  void update() override;
  void destory() override;
  std::string getPropertySetClassName() const override;
  std::vector<std::shared_ptr<platform::phys::Body>> allBody() const override;

  // ISensor: the first shape's flag only.
  bool sensorEnabled() const override;
  void setSensorEnabled(bool on) override;

  // Welds the nail into the body under its centre (see Nail.cpp).
  void driveIn();
  void onDragBegin();
  void onDragEnd();

  // The body the nail is driven into (the world's static body for the
  // background), or null while it is lifted.
  std::shared_ptr<platform::phys::Body> host() const;
  const std::shared_ptr<RubberCarHock>& anchor() const { return anchor_; }
  const std::shared_ptr<platform::display::TextField>& countLabel() const { return label_; }
  bool lifted() const { return lifted_; }

 protected:
  Nail();
  void createShape() override;

 private:
  void showPicture(bool down);

  std::shared_ptr<RubberCarHock> anchor_;
  std::shared_ptr<platform::phys::WeldJoint> anchorWeld_, hostWeld_;
  std::shared_ptr<platform::phys::PreListener> cartFilter_;
  std::shared_ptr<platform::display::DisplayObject> up_, down_;
  std::shared_ptr<platform::display::TextField> label_;
  std::uint64_t dragBeginListener_ = 0, dragEndListener_ = 0;
  bool lifted_ = false, drivenOnFrame_ = false;
};

}  // namespace mech
