#pragma once
// ToggleMaterialRender: the entry renderer of the collision-layer row: one
// button showing the entry's name beside a ticked or empty box. Its state
// follows the list's selection (the button never flips by itself). An
// entry is a plain record {index: position + 1, name, isSelected}.
// NoSelectToggleMaterialRender, the renderer of the single-choice rows,
// differs only in how it takes a new entry (see there).

#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/ui/ListItemRenderer.h"
#include "platform/ui/ToggleButton.h"
#include "skin/ToggleMaterialRenderSkin.h"

namespace mech {

class ToggleMaterialRender : public platform::ui::ListItemRenderer {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::ToggleMaterialRender";
  // Distance from the box to the name, units.
  static constexpr double kLabelShift = 10;

  static std::shared_ptr<ToggleMaterialRender> create();
  std::string className() const override { return "ToggleMaterialRender"; }

  // The list's selection: the renderer's state and the box picture.
  void setSelected(bool on) override;
  // A new entry: its state first, then its name and the pictures.
  void setData(platform::core::Body data) override;
  // The entry with `isSelected` set to the renderer's state.
  platform::core::Value entry() const;

  const std::shared_ptr<platform::ui::ToggleButton>& button() const { return button_; }

 protected:
  ToggleMaterialRender() = default;
  // The skin entry of the renderer's own class.
  void build(const char* skinTarget);
  void draw() override;
  void showState();
  void showName();

  std::shared_ptr<skin::ToggleMaterialRenderSkin> skin;
  std::shared_ptr<platform::ui::ToggleButton> button_;
};

}  // namespace mech
