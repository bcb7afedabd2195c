#pragma once
// MaterialRender: the entry renderer of the material row: one button with
// the preset's picture above its name. Its entry is a SetMaterialVo (a
// shared_ptr in the list's data); other data leaves the button as it was.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ListItemRenderer.h"
#include "skin/MaterialRenderSkin.h"

namespace mech {

class MaterialRender : public platform::ui::ListItemRenderer {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::MaterialRender";

  static std::shared_ptr<MaterialRender> create();
  std::string className() const override { return "MaterialRender"; }

  // A preset: its up picture as the default and up icon, its down picture
  // as the down icon, its name as the label.
  void setData(platform::core::Body data) override;

  const std::shared_ptr<platform::ui::Button>& btn() const { return btn_; }

 protected:
  MaterialRender() = default;
  void build();
  // Only the button stays a child; the renderer is the width of the
  // button's default icon plus the skin's widthFrame.
  void draw() override;

 private:
  std::shared_ptr<skin::MaterialRenderSkin> skin;
  std::shared_ptr<platform::ui::Button> btn_;
};

}  // namespace mech
