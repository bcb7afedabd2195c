#pragma once
// ItemStRotation: the popup row that fixes a spring scale's orientation: a
// label and four direction buttons (0°, 90°, 180°, 270° clockwise), at most
// one selected. Record keys: `info` (label), `slider` {springRotation: 0-3
// or -1 for none, def: the row is enabled}. A tap, while the row has a
// parent, sends "change" {label, num: the chosen direction, or -1 when the
// selected button was tapped again}; setData reports nothing.

#include <array>
#include <memory>
#include <string>

#include "mech/popup/IMehanicsPop.h"
#include "mech/popup/STrotateBtn.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "skin/ItemStRotationSkin.h"

namespace mech {

class ItemStRotation : public platform::ui::LayoutGroup, public IMehanicsPop {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::ItemStRotation";
  // Alpha of the buttons while the row is disabled.
  static constexpr double kDisabledAlpha = 0.2;

  static std::shared_ptr<ItemStRotation> create();
  std::string className() const override { return "ItemStRotation"; }

  platform::display::DisplayObject& popView() override { return *this; }
  void setData(const platform::core::Value& record) override;
  bool needAlign() const override { return true; }
  double leftWidth() const override { return label_->width(); }
  void setLeftWidth(double width) override { label_->setWidth(width); }

  const std::shared_ptr<platform::ui::Label>& label() const { return label_; }
  const std::array<std::shared_ptr<STrotateBtn>, 4>& buttons() const { return _toggleArr; }
  // The chosen direction (0-3), or -1.
  int chosen() const { return _toggle ? _toggle->id() : -1; }

 protected:
  ItemStRotation() = default;
  void build();

 private:
  void onButton(STrotateBtn& tapped);

  std::shared_ptr<skin::ItemStRotationSkin> skin;
  std::shared_ptr<platform::ui::Label> label_;
  std::array<std::shared_ptr<STrotateBtn>, 4> _toggleArr;
  std::shared_ptr<STrotateBtn> _toggle;
};

}  // namespace mech
