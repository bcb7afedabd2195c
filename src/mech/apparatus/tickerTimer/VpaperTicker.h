#pragma once
// VpaperTicker: the tape torn off the vertical ticker timer. It reads like
// the horizontal tape (same scales, menu and numbering) but stands upright
// while blank and turns a quarter round into its reading position when it
// opens; it carries no predicted acceleration, so its dots are never
// re-spaced. A blank one dropped over the carbon disc of a timer that is off
// docks there and opens at that timer's next tear. The record is the base's.

#include <memory>

#include "mech/apparatus/tickerTimer/HpaperTicker.h"

namespace mech {

class VTickerTimer;

class VpaperTicker : public HpaperTicker {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::VpaperTicker";

  static std::shared_ptr<VpaperTicker> create();
  ~VpaperTicker() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "VpaperTicker"; }

  void init() override;
  void destory() override;
  void neibuPaperJointBreak(const platform::core::Value& record) override;
  // Docks onto the first timer whose disc it covers; true when it did.
  bool dockOntoTimer() override;
  std::shared_ptr<VTickerTimer> dockedOn() const { return timer_.lock(); }

 protected:
  VpaperTicker() = default;

 private:
  void forgetTimer();

  std::weak_ptr<VTickerTimer> timer_;
  std::uint64_t tearListener_ = 0;
};

}  // namespace mech
