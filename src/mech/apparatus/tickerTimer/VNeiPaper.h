#pragma once
// VNeiPaper: the paper tape while it hangs through the vertical ticker
// timer: a 30 x 750 sensor strip that passes through the walls and floor,
// held still by a weld to the timer until a load on its hook pulls it down a
// line guide past the carbon disc. Each stamp is a dot where the disc's
// centre lies on the tape, recorded along the tape: {x: tape y (down
// positive), y: across}; later stamps have smaller x. Tape coordinates:
// origin at the centre, y down, units. Never saved: the timer rebuilds it.
//
// Event on the tape: "neiBuLineJointBreak" with the dots ([{x, y}, …]) when
// it is torn off.

#include <memory>
#include <optional>
#include <vector>

#include "interfaces/ISensor.h"
#include "mech/body/Box.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace platform::phys {
class WeldJoint;
class LineJoint;
}  // namespace platform::phys

namespace mech {

class VTickerTimer;
class VpaperHock;

class VNeiPaper : public Box, public interfaces::ISensor {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.vTickerTimer::VNeiPaper";
  static constexpr double kWidth = 30, lineJointLen = 750, kHalf = lineJointLen / 2;
  // A drag of a timer that is off: a finger that moves sideways by more
  // than kSideways pulls the tape off; one that first moves along it by
  // more than kLengthwise only slides it.
  static constexpr double kSideways = 50, kLengthwise = 30;

  static std::shared_ptr<VNeiPaper> create(const std::shared_ptr<VTickerTimer>& root);
  ~VNeiPaper() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "VNeiPaper"; }
  std::string getPropertySetClassName() const override;

  void init() override;
  void update() override;
  void destory() override;
  bool sensorEnabled() const override;
  void setSensorEnabled(bool on) override;

  // Shown centred at world y on the disc's vertical line: welded there, on a
  // fresh guide, without dots, its hook open.
  void show(double y, platform::phys::Vec2 disc);
  // Welds the tape to the timer at a world point.
  void createJoint(platform::phys::Vec2 point);
  // Stamps where the world point lies on the tape, when a load or a finger
  // pulls it and the run is not over.
  void addDot(platform::phys::Vec2 point);
  // Stamps a dot at a point of the tape (tape coordinates: a restored tape).
  void addDotAtLocal(platform::phys::Vec2 local);
  // Switched on: the run starts when the hook holds a load.
  void dadian();
  // Ends the run once the tape's upper end has reached the disc (its centre
  // 375 below it): the guide goes, tape and load fall on, no more dots.
  void watchRun();

  // The drag steps (the finger in world units); the drag tool's "begin"
  // and "end" and the frame's watch call these.
  void dragBegan(platform::phys::Vec2 finger);
  void fingerAt(platform::phys::Vec2 finger);
  void dragEnded();

  bool working = false;
  bool isDa = false, finish = false, lineJointBreak = false;
  bool dragging() const { return drag_.has_value(); }
  const std::vector<platform::display::Point>& dot_vec() const { return dot_vec_; }
  const std::shared_ptr<VpaperHock>& hock() const { return hock_; }
  platform::phys::Vec2 centerVec2;
  const std::shared_ptr<platform::phys::WeldJoint>& weldJoint() const { return weld_; }
  const std::shared_ptr<platform::phys::LineJoint>& lineJoint() const { return line_; }

 protected:
  VNeiPaper();
  bool isSensorItem() const override { return true; }

 private:
  bool loaded() const;
  void breakLineJ();
  void removeGuide();
  void weldHere();
  void weldHook();

  std::weak_ptr<VTickerTimer> thisRoot;
  std::shared_ptr<platform::display::Image> paper_;
  std::shared_ptr<platform::display::Sprite> batch_;
  std::shared_ptr<platform::display::Texture> dotTexture_;
  std::vector<platform::display::Point> dot_vec_;
  std::shared_ptr<VpaperHock> hock_;
  std::shared_ptr<platform::phys::WeldJoint> weld_, hockWeld_;
  std::shared_ptr<platform::phys::LineJoint> line_;
  std::optional<platform::phys::Vec2> drag_;
  bool watch_ = false;
  std::uint64_t dragBegin_ = 0, dragEnd_ = 0;
};

}  // namespace mech
