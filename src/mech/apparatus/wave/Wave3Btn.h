#pragma once
// Wave3Btn: the pulse-superposition board: three ropes, each with its own
// play/pause button; on each, two half-sine pulses start from the ends, run
// towards each other, pass through each other while their displacements
// add, and run off the far ends. The first rope carries opposite pulses
// (50 and −50), the others pulses on one side (40 and 80 below, 80 and 40
// above). No body: the ropes move one step per played frame. Saved with
// the base record only: a reopened board shows three straight ropes.

#include <array>
#include <memory>
#include <string>

#include "experimentalApparatus/EABase.h"
#include "mech/apparatus/wave/L_waveD.h"

namespace mech {

class Wave3Btn : public experimentalApparatus::EABase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Wave3Btn";
  static constexpr double kRowGap = 200;

  static std::shared_ptr<Wave3Btn> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Wave3Btn"; }

  const std::array<std::shared_ptr<L_waveD>, 3>& rows() const { return rows_; }

 protected:
  Wave3Btn() = default;
  void added(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  std::array<std::shared_ptr<L_waveD>, 3> rows_;
};

}  // namespace mech
