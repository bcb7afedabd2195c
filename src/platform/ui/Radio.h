#pragma once
// Radio: a toggle button shown as a box and its label, one of a
// ToggleGroup. A tap selects it; a tap on it while selected keeps it
// selected when its group requires a selection (radios do by default).
// The default look is an empty box that fills when selected, with the
// label to its right, on no background.

#include <memory>

#include "platform/ui/ToggleButton.h"
#include "platform/ui/ToggleGroup.h"

namespace platform::ui {

class Radio : public ToggleButton {
 public:
  // Box icons 36 units square, gap 10, label size 28, no background.
  static ButtonParams defaultParams();
  static std::shared_ptr<Radio> create(const ButtonParams& params = defaultParams()) {
    return std::shared_ptr<Radio>(new Radio(params));
  }

  // Joins `group` (leaving the one it was in); null leaves.
  void setToggleGroup(const std::shared_ptr<ToggleGroup>& group);
  std::shared_ptr<ToggleGroup> toggleGroup() const { return group_.lock(); }

  std::string className() const override { return "Radio"; }

 protected:
  explicit Radio(const ButtonParams& params) : ToggleButton(params) {}
  void trigger() override;

 private:
  std::weak_ptr<ToggleGroup> group_;
};

}  // namespace platform::ui
