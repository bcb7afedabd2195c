#pragma once
// RubberCarHock: the rubber-band anchor of the trolley (and of the nail): a
// 20 x 25 sensor hook that catches band ends overlapping it and holds each
// with a stiff pivot joint. It is in use from construction, so no hook ever
// joins it in the common way; one band is held at most once by one anchor.
// Never saved (its owner rebuilds it).

#include <map>
#include <memory>

#include "mech/base/HockBase.h"

namespace platform::phys {
class PivotJoint;
}

namespace mech {

class RubberCarHock : public HockBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::RubberCarHock";
  // A caught end more than this far above or below the anchor is brought to
  // kKeepOff from it (units).
  static constexpr double kOffLimit = 15, kKeepOff = 14;

  static std::shared_ptr<RubberCarHock> create() {
    return std::shared_ptr<RubberCarHock>(new RubberCarHock());
  }
  ~RubberCarHock() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "RubberCarHock"; }

  // How a caught end is placed: true keeps it level with the anchor within
  // 15 units (on the anchor's x); false puts it on the anchor.
  bool san = true;

  // The hook's build, the anchor's type and its listeners for band ends.
  void init() override;
  // The ends still held, after releasing every one no longer in use.
  int getNumRubber();
  // Releases a caught end (the end calls it when it is dragged).
  void breakJoint(const std::shared_ptr<HockBase>& end);
  void destory() override;

 protected:
  RubberCarHock();
  void handlerInteraction(platform::phys::InteractionCallback& callback) override;
  // The common join never applies to the anchor.
  void bindJoint(const std::shared_ptr<platform::phys::Body>&,
                 const std::shared_ptr<platform::phys::Body>&) override {}

 private:
  void capture(const std::shared_ptr<HockBase>& end);
  std::map<std::shared_ptr<HockBase>, std::shared_ptr<platform::phys::PivotJoint>> joints_;
};

}  // namespace mech
