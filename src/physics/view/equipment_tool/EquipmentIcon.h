#pragma once
// EquipmentIcon: one 206 × 206 tile of the toolbox, standing for one
// catalogue item: the tile background, the item's picture from
// "commonAtlas" and its name in the current language. A second image of
// the picture (`dragIcon`) follows the finger while the tile is dragged out.
// Items whose class the registry cannot make (a catalogue file may name
// one) are shown faded. A tile is named after the class it adds.

#include <memory>
#include <string>

#include "physics/base/BaseSprite.h"
#include "platform/core/Value.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace physics {

class EquipmentIcon : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.equipment_tool::EquipmentIcon";
  // Width and height of a tile, in units.
  static constexpr double W_H = 206;
  // The name fits the tile: at least this far from each side, shrunk to no
  // less than kMinLabelSize, then wrapped.
  static constexpr double kLabelMargin = 8;
  static constexpr double kMinLabelSize = 14;
  // Alpha of a tile whose apparatus the registry cannot make.
  static constexpr double kUnavailableAlpha = 0.4;

  // A tile of an item record {xml: the item's attributes, sortId, id, icon, definitionName}.
  static std::shared_ptr<EquipmentIcon> create(platform::core::Value dataObject);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "EquipmentIcon"; }

  const platform::core::Value& dataObject() const { return dataObject_; }
  // The item's picture (an empty image when the atlas lacks it).
  const std::shared_ptr<platform::display::Image>& icon() const { return icon_; }
  // The picture carried under the finger during a drag-out; on no display list otherwise.
  const std::shared_ptr<platform::display::Image>& dragIcon() const { return dragIcon_; }
  const std::shared_ptr<platform::display::TextField>& nameLabel() const { return label_; }
  // The qualified class name of the apparatus the tile makes.
  std::string definitionName() const { return dataObject_["definitionName"].toString(); }
  // True when the class registry can make that apparatus.
  bool available() const { return available_; }

 private:
  explicit EquipmentIcon(platform::core::Value dataObject);
  void build();
  void fitLabel();

  platform::core::Value dataObject_;
  std::shared_ptr<platform::display::Image> icon_, dragIcon_;
  std::shared_ptr<platform::display::TextField> label_;
  bool available_ = false;
};

}  // namespace physics
