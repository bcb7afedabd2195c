#pragma once
// FTitle: one entry button of the header picker: a quantity (its name and
// symbol with the list of its units) or, in the unit list, one unit. Its
// label is 24 units high in grey; it sends "triggered" when tapped.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"

namespace mech {

class FTitle : public platform::ui::Button {
 public:
  static constexpr double kLabelSize = 24;
  static constexpr std::uint32_t kLabelColour = 0x797979;
  // The state pictures (null: none) and the label.
  static std::shared_ptr<FTitle> create(
      std::shared_ptr<platform::display::DisplayObject> upState, const std::string& label = {},
      std::shared_ptr<platform::display::DisplayObject> downState = nullptr,
      std::shared_ptr<platform::display::DisplayObject> overState = nullptr,
      std::shared_ptr<platform::display::DisplayObject> disabledState = nullptr);
  std::string className() const override { return "FTitle"; }

  // The quantity's units (one for a unit button), its symbol and its name.
  std::vector<std::string> unit;
  std::string etext;
  std::string title;

 protected:
  using Button::Button;
};

}  // namespace mech
