#pragma once
// VpaperHock: the hook at the lower end of the vertical timer's tape, a
// 20 x 20 hook without picture that takes the top hooks of weights, hook
// blocks, aluminium blocks and plastic plates while it is open. Closing it
// lets go of its load and takes its joints (the weld to the tape too) out
// of the world. Never saved: the timer rebuilds it.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class VpaperHock : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.vTickerTimer::VpaperHock";
  static constexpr double kSide = 20;

  static std::shared_ptr<VpaperHock> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "VpaperHock"; }
  std::string getPropertySetClassName() const override;

  void openHock(bool open);
  bool isOpen() const { return open_; }
  // A load hangs on the hook.
  bool holds() const { return isUseing && !bind.expired(); }

 protected:
  VpaperHock();
  void handlerInteraction(platform::phys::InteractionCallback& callback) override;

 private:
  bool open_ = true;
};

}  // namespace mech
