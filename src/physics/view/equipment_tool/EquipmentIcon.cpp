#include "physics/view/equipment_tool/EquipmentIcon.h"

#include "physics/base/BaseScale9Image.h"
#include "physics/manager/RManager.h"
#include "physics/manager/TextureStr.h"
#include "physics/model/Locale.h"
#include "physics/utils/ClassRegister.h"

namespace physics {

using platform::display::Image;
using platform::display::TextField;

std::shared_ptr<EquipmentIcon> EquipmentIcon::create(platform::core::Value dataObject) {
  auto tile = std::shared_ptr<EquipmentIcon>(new EquipmentIcon(std::move(dataObject)));
  tile->build();
  return tile;
}

EquipmentIcon::EquipmentIcon(platform::core::Value dataObject) : dataObject_(std::move(dataObject)) {}

void EquipmentIcon::build() {
  // Named by what it adds, so the display tree tells the tiles apart.
  setName(definitionName());
  auto background = BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, "equipment_icon_bg"));
  background->setWidth(W_H);
  background->setHeight(W_H);
  addChild(background);

  // A picture the atlas lacks gives an empty image, so the tile still builds.
  auto texture = getTexture(TextureStr::COMMON_ATLAS, dataObject_["icon"].toString());
  auto makePicture = [&texture] {
    auto image = Image::create(texture);
    image->setTouchable(false);
    image->setSmoothing(true);
    return image;
  };
  icon_ = makePicture();
  icon_->setX(W_H / 2 - icon_->width() / 2);
  icon_->setY(W_H / 2 - 30 - icon_->height() / 2);
  addChild(icon_);
  dragIcon_ = makePicture();

  const bool english = Locale::TYPE() == Locale::EN_US;
  const auto& xml = dataObject_["xml"];
  label_ = TextField::create(10, 10, xml[english ? "ename" : "name"].toString());
  label_->setFontName("Verdana");
  label_->setFontSize(english ? 20 : 25);
  label_->setColor(0xFFFFFF);
  label_->setAutoSize(TextField::AutoSize::Both);
  label_->setTouchable(false);
  fitLabel();
  label_->setX(W_H / 2 - label_->width() / 2);
  label_->setY(W_H - 20 - label_->height());
  addChild(label_);

  available_ = ClassRegister::getInstance().has(ClassRole::Apparatus, definitionName());
  if (!available_) {
    icon_->setAlpha(kUnavailableAlpha);
    label_->setAlpha(kUnavailableAlpha);
  }
}

void EquipmentIcon::fitLabel() {
  // A long name shrinks to one line within the tile; one that still does not
  // fit at the smallest size wraps onto lines of the tile's width.
  const double room = W_H - 2 * kLabelMargin;
  while (label_->width() > room && label_->fontSize() > kMinLabelSize)
    label_->setFontSize(label_->fontSize() - 1);
  if (label_->width() <= room) return;
  label_->setAutoSize(TextField::AutoSize::Vertical);
  label_->setWordWrap(true);
  label_->setWidth(room);
}

}  // namespace physics
