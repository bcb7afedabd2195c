#pragma once
// EquipmentToolView: the toolbox panel, 474 units wide, at the stage's
// right edge below the header: a tab bar over one clipped grid area holding
// the basic, senior and assist grids, a nine-slice background and the hide
// button sticking out of its left edge. The swipe control owns whether the
// panel is shown; bringing a tab's grid forward slides the grids (0.3 s).

#include <memory>
#include <vector>

#include "physics/base/BaseSprite.h"
#include "physics/view/equipment_tool/EquipmentToolNavigationAssist.h"
#include "physics/view/equipment_tool/EquipmentToolNavigationBasic.h"
#include "physics/view/equipment_tool/EquipmentToolNavigationSenior.h"
#include "physics/view/equipment_tool/EquipmentToolViewDragDropControl.h"
#include "platform/display/Quad.h"
#include "platform/display/Rectangle.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/ToggleButton.h"

namespace physics {

class EquipmentToolView : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.equipment_tool::EquipmentToolView";
  static constexpr double WIDTH = 474;
  static constexpr const char* BG_NAME = "EquipmentToolViewBgName";
  // The grids' width: the panel less a 15-unit strip.
  static constexpr double GRID_WIDTH = WIDTH - 15;
  static constexpr double kTabHeightBeforeBuild = 120;
  static constexpr double kGridSlideSeconds = 0.3;

  static std::shared_ptr<EquipmentToolView> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "EquipmentToolView"; }

  // Height of the grid area; set before init().
  double hh = 0;
  // Height of the tab bar: 120 until the tabs are built, then the tab
  // picture's height; 0 without tabs.
  double headHeight = kTabHeightBeforeBuild;

  // The GPU root's layers: the drag picture goes into the top level; the
  // swipe control listens on the under level. Set before init().
  void setLayers(std::weak_ptr<platform::display::DisplayObjectContainer> topLevel,
                 std::weak_ptr<platform::display::DisplayObjectContainer> underLevel);

  // Builds the panel once.
  void init();
  // Keeps the grid area reaching the stage's bottom when the stage's height
  // changed since the panel was built or last fitted (a resized window):
  // the grids, their clip, the background and the hide button follow, so
  // every row can still be scrolled into view. Runs on every frame.
  void fitToStage();
  void setClipRect(const platform::display::Rectangle& rect);
  // The hide button's form for a shown panel (1) or a hidden one (2).
  void hideBtnShow(int num = 1);
  void showBasicNavi() { showNavi(0); }
  void showSeniorNavi() { showNavi(1); }
  void showAssistNavi() { showNavi(2); }
  void toggleHideButton();
  void showToolScrollContainer();
  // Slides a shown panel away, as its hide button does.
  void hideToolScrollContainer();
  bool toolScrollContainerShown() const;
  // The panel's x once its slide ends: beside the stage's right edge while
  // shown, beyond it while hidden.
  double restingX() const;

  const std::shared_ptr<platform::ui::TabBar>& tabBar() const { return tabBar_; }
  const std::shared_ptr<EquipmentToolNavigationBasic>& equipmentToolNavigationBasic() const { return basic_; }
  const std::shared_ptr<EquipmentToolNavigationSenior>& equipmentToolNavigationSenior() const {
    return senior_;
  }
  const std::shared_ptr<EquipmentToolNavigationAssist>& equipmentToolNavigationAssist() const {
    return assist_;
  }
  const std::shared_ptr<platform::ui::ToggleButton>& hideButton() const { return hideButton_; }
  const std::shared_ptr<platform::display::Quad>& hideButtonClickArea() const { return clickArea_; }
  const std::shared_ptr<platform::display::Sprite>& gridContainer() const { return container_; }
  const std::shared_ptr<EquipmentToolViewDragDropControl>& dragDropControl() const { return control_; }
  // The hide button's form now (1 or 2).
  int hideButtonForm() const { return form_; }

 private:
  EquipmentToolView() = default;
  void showNavi(int index);
  std::vector<std::shared_ptr<EquipmentToolNavigationAbstract>> grids() const;

  std::shared_ptr<platform::ui::TabBar> tabBar_;
  std::shared_ptr<EquipmentToolNavigationBasic> basic_;
  std::shared_ptr<EquipmentToolNavigationSenior> senior_;
  std::shared_ptr<EquipmentToolNavigationAssist> assist_;
  std::shared_ptr<platform::ui::ToggleButton> hideButton_;
  std::shared_ptr<platform::display::Quad> clickArea_;
  std::shared_ptr<platform::display::Sprite> container_;
  std::shared_ptr<EquipmentToolViewDragDropControl> control_;
  std::weak_ptr<platform::display::DisplayObjectContainer> topLevel_, underLevel_;
  bool built_ = false;
  int form_ = 1;
  double fittedStageH_ = 0;  // the stage height the grid area was fitted to
};

}  // namespace physics
