#pragma once
// QXToggleSwitch: the shell's on/off switch, without labels, on when made.
// Every time its state is set the thumb's skin and the on-track's icon are
// replaced by new images of "textureAtlas1": "toggle_thumb_select" and
// "toggle_on_track_select" when on, "toggle_thumb" and "toggle_on_track"
// when off.

#include <memory>
#include <string>

#include "platform/ui/ToggleSwitch.h"

namespace physics {

class QXToggleSwitch : public platform::ui::ToggleSwitch {
 public:
  static std::shared_ptr<QXToggleSwitch> create();
  void setSelected(bool on) override;
  std::string className() const override { return "QXToggleSwitch"; }

 protected:
  using ToggleSwitch::ToggleSwitch;
};

}  // namespace physics
