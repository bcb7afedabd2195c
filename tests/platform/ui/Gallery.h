#pragma once
// Gallery: a test scene that shows every control of the ui library on one
// 2048 × 1536 page, each in a characteristic state: buttons, toggles,
// switches, text inputs, labels, a nine-slice frame, radios, a button
// group, a tab bar, sliders, tiled rows, a panel screen scrolled part way,
// lists with single and multiple selection, a screen navigator and a
// callout. It uses plain colours only, so it needs no atlas. Add it to the
// stage, then call open() to show the callout (which needs the stage).

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Callout.h"
#include "platform/ui/List.h"
#include "platform/ui/PanelScreen.h"
#include "platform/ui/ScreenNavigator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/ToggleGroup.h"

namespace platform::ui {

class Gallery : public display::Sprite {
 public:
  static std::shared_ptr<Gallery> create();

  // Opens the callout and starts the navigator's slide to its second
  // screen; the gallery must be on the stage.
  void open();
  void close();

  const std::shared_ptr<PanelScreen>& panel() const { return panel_; }
  const std::shared_ptr<List>& list() const { return list_; }
  const std::shared_ptr<List>& multiList() const { return multiList_; }
  const std::shared_ptr<Slider>& slider() const { return slider_; }
  const std::shared_ptr<TabBar>& tabBar() const { return tabBar_; }
  const std::shared_ptr<ToggleGroup>& radios() const { return radios_; }
  const std::shared_ptr<ButtonGroup>& buttonGroup() const { return buttonGroup_; }
  const std::shared_ptr<ScreenNavigator>& navigator() const { return navigator_; }
  const std::shared_ptr<Callout>& callout() const { return callout_; }

  std::string className() const override { return "Gallery"; }

 private:
  Gallery() = default;
  void build();

  std::shared_ptr<PanelScreen> panel_;
  std::shared_ptr<List> list_, multiList_;
  std::shared_ptr<Slider> slider_, vslider_;
  std::shared_ptr<TabBar> tabBar_;
  std::shared_ptr<ToggleGroup> radios_;
  std::shared_ptr<ButtonGroup> buttonGroup_;
  std::shared_ptr<ScreenNavigator> navigator_;
  std::shared_ptr<display::DisplayObject> calloutOrigin_;
  std::shared_ptr<Callout> callout_;
};

}  // namespace platform::ui
