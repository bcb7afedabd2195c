#pragma once
// L_waveD: one row of the pulse-superposition board: a play/pause button
// and its rope. A tap on the button (a touch that never strays more than 30
// units) starts or stops the rope; a stopped rope keeps its place in the pass.
// A display part of its board: it has no body.

#include <cstdint>
#include <memory>

#include "mech/util/EventUtil.h"
#include "mech/apparatus/wave/LineChange.h"
#include "physics/base/BaseSprite.h"
#include "platform/ui/Button.h"

namespace mech {

class L_waveD : public physics::BaseSprite {
 public:
  static std::shared_ptr<L_waveD> create(std::uint32_t colour = 0x66FF00, int mode = 0);
  std::string className() const override { return "L_waveD"; }

  // The button's tap: play or pause the rope.
  void toggle();
  // Takes taps (the row comes on the stage); once only.
  void attach();
  // Stops the rope and drops the tap handler (the row leaves the stage).
  void release();

  const std::shared_ptr<LineChange>& rope() const { return line_; }
  const std::shared_ptr<platform::ui::Button>& playbtn() const { return playbtn_; }

 protected:
  L_waveD() = default;

 private:
  std::shared_ptr<LineChange> line_;
  std::shared_ptr<platform::ui::Button> playbtn_;
  EventUtil::OnClick onTap_;
  bool attached_ = false;
};

}  // namespace mech
