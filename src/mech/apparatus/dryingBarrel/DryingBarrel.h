#pragma once
// DryingBarrel: a spin-drying barrel shown by a picture sequence: the drum
// turns and the water leaves its holes along the tangent. A tap on the
// barrel starts the loop, the next one stops it on its first picture; it
// stands on a stand, which is no control (a double tap there opens its
// panel). It
// runs on while the simulation is paused (it simulates nothing), and runs
// silently. Saved: the base record only.

#include <cstdint>
#include <memory>
#include <string>

#include "experimentalApparatus/EABase.h"
#include "mech/util/TapLoop.h"
#include "platform/display/Canvas.h"

namespace mech {

class DryingBarrel : public experimentalApparatus::EABase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::DryingBarrel";

  static std::shared_ptr<DryingBarrel> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "DryingBarrel"; }

  void tap() { loop_->toggle(); }
  bool isPlay() const { return loop_->isPlay(); }
  const std::shared_ptr<platform::display::MovieClip>& mc() const { return loop_->clip(); }
  const std::shared_ptr<platform::display::Canvas>& stand() const { return stand_; }

  static constexpr double kStandHeight = 40, kStandTuck = 6, kStandWidth = 360;
  static constexpr std::uint32_t kStandColour = 0x8A99A8, kStandEdge = 0x5E6B78;

 protected:
  DryingBarrel();
  void added(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  void build();

  std::unique_ptr<TapLoop> loop_;
  std::shared_ptr<platform::display::Canvas> stand_;
};

}  // namespace mech
