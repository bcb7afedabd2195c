#pragma once
// ToggleButton: a button that is selected or not. A trigger flips the
// selection (when isToggle), after "triggered"; "change" goes out on every
// change of isSelected, from a touch or from code, and never when the value
// stays the same.

#include <memory>

#include "platform/ui/Button.h"

namespace platform::ui {

class ToggleButton : public Button {
 public:
  static std::shared_ptr<ToggleButton> create(const ButtonParams& params = {}) {
    return std::shared_ptr<ToggleButton>(new ToggleButton(params));
  }

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool on);
  // False: a trigger does not flip the selection (it follows the code only).
  bool isToggle() const { return toggle_; }
  void setToggle(bool on) { toggle_ = on; }

  // The selected look per state, replacing what the parameters gave.
  void setDefaultSelectedSkin(std::shared_ptr<display::DisplayObject> o) {
    setSlot(kSkin, kSelected + kDefault, std::move(o));
  }
  void setSelectedSkin(State s, std::shared_ptr<display::DisplayObject> o) {
    setSlot(kSkin, kSelected + int(s), std::move(o));
  }
  void setDefaultSelectedIcon(std::shared_ptr<display::DisplayObject> o) {
    setSlot(kIcon, kSelected + kDefault, std::move(o));
  }
  void setSelectedIcon(State s, std::shared_ptr<display::DisplayObject> o) {
    setSlot(kIcon, kSelected + int(s), std::move(o));
  }

  std::string className() const override { return "ToggleButton"; }

 protected:
  explicit ToggleButton(const ButtonParams& params) : Button(params) {}
  void trigger() override;
  bool showsSelected() const override { return selected_; }

 private:
  bool selected_ = false, toggle_ = true;
};

}  // namespace platform::ui
