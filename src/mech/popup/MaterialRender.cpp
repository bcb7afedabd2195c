/*
 * Shows one material preset as a picture button and sizes itself round it. create() builds the
 * button once from the skin, setData swaps its icons and label for each new entry, and draw() sets
 * the size from the entry the base class holds. Both read the entry as a SetMaterialVo; without
 * one, the button keeps its look and gives its own width.
 */
#include "mech/popup/MaterialRender.h"

#include <algorithm>

#include "mech/base/SetMaterialVo.h"
#include "mech/popup/PopupRowLabel.h"
#include "physics/model/Locale.h"
#include "physics/utils/SkinConfig.h"

namespace mech {

std::shared_ptr<MaterialRender> MaterialRender::create() {
  auto r = std::shared_ptr<MaterialRender>(new MaterialRender());
  r->build();
  return r;
}

void MaterialRender::build() {
  setName("materialRender");
  skin = std::dynamic_pointer_cast<skin::MaterialRenderSkin>(
      physics::SkinConfig::getInstance().getSkinByName(kClassName));
  if (!skin) skin = std::make_shared<skin::MaterialRenderSkin>();
  platform::ui::ButtonParams p;
  p.defaultSkin = {};
  p.downSkin = {};
  p.font = skin->labelFont;
  p.size = skin->labelSize;
  p.color = static_cast<std::uint32_t>(skin->labelColor) & 0xFFFFFF;
  // The picture always stands above the name.
  p.iconPosition = platform::ui::ButtonParams::IconPosition::Top;
  btn_ = platform::ui::Button::create(p);
  btn_->setName("btn");
  addChild(btn_);
}

void MaterialRender::setData(platform::core::Body data) {
  // Read before data is moved into the base class on the next line.
  auto vo = data.object<SetMaterialVo>();
  ListItemRenderer::setData(std::move(data));
  if (!vo) return;
  btn_->setDefaultIcon(PopupRowLabel::image(vo->upIcon));
  btn_->setUpIcon(PopupRowLabel::image(vo->upIcon));
  btn_->setDownIcon(PopupRowLabel::image(vo->downIcon));
  // The preset's name stays its key; the language file gives what it shows.
  btn_->setLabel(physics::Locale::getInstance().getProperty(vo->name));
  btn_->validate();
}

void MaterialRender::draw() {
  // Validated first, so that the width and height read below fit the current icon and label.
  btn_->validate();
  while (numChildren() > 1) removeChildAt(1);
  auto vo = data().object<SetMaterialVo>();
  double w = btn_->width();
  if (vo) {
    // The picture's width plus the frame: the names stay under their pictures.
    auto icon = PopupRowLabel::image(vo->upIcon);
    // A 60 wide picture with widthFrame 10 and a 50 wide button gives 70; a 90 wide button stays
    // at 90.
    if (icon && icon->width() > 0) w = std::max(icon->width() + skin->widthFrame, btn_->width());
  }
  setActualSize(w, btn_->height());
}

}  // namespace mech
