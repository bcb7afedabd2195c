#pragma once
// ToolsGroupView: the bottom tool bar: one icon button per tool-bar item of
// the frame configuration, in a row 15 units apart, drawn at kScale, centred
// on the stage and standing in the floor band (the lowest kFloorBand units,
// below the floor line), so that it hides nothing resting on the floor.
// Undo and redo grey out when the history has nothing to give.

#include <memory>
#include <string>
#include <vector>

#include "physics/base/BaseSprite.h"
#include "physics/interfaces/ITools.h"
#include "physics/model/vo/ToolItemVO.h"
#include "platform/ui/ButtonGroup.h"

namespace physics {

class ToolsGroupView : public BaseSprite, public ITools {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view::ToolsGroupView";
  static constexpr double kGap = 15;
  // The floor's band: the floor line stands this far above the stage's bottom.
  static constexpr double kFloorBand = 100;
  // 120-unit buttons at this scale fill 84 of the band's 100 units.
  static constexpr double kScale = 0.7;
  static constexpr double kFromBottom = 8;
  // Alpha of a disabled button's icon.
  static constexpr double kDisabledAlpha = 0.35;
  static std::shared_ptr<ToolsGroupView> create();

  // Builds the button group from the items (once, by the mediator).
  void setData(const std::vector<std::shared_ptr<ToolItemVO>>& items);
  void undoButtonAndRestoreButtonEnabled(bool undoEnabled, bool redoEnabled) override;
  // The group's button of that name, or null.
  std::shared_ptr<platform::ui::Button> buttonByName(const std::string& name) const;
  // Centres the group again (also done on every frame its size changed).
  void placeGroup();

  // Null before setData.
  std::shared_ptr<platform::ui::ButtonGroup> btnGroup;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "ToolsGroupView"; }

 private:
  ToolsGroupView() = default;
  double placedW_ = -1, placedH_ = -1;
};

}  // namespace physics
