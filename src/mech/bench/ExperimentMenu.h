#pragma once
// ExperimentMenu ("cn.com.mirelo.mech.view::ExperimentMenu"): the column of
// text buttons that pops up from the tool bar's create button (a new
// experiment, saving). Each face shows the first two characters of its
// language text with a blank between them. A pressed button makes the menu
// dispatch "triggered" on itself with the button's item.

#include <memory>
#include <string>
#include <vector>

#include "interfaces/ICustomPopup.h"
#include "physics/base/BaseSprite.h"
#include "physics/model/vo/ToolItemVO.h"
#include "platform/ui/ButtonGroup.h"

namespace mech {

class ExperimentMenu : public physics::BaseSprite, public interfaces::ICustomPopup {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::ExperimentMenu";
  static constexpr double kPadding = 15;
  static constexpr double kGap = 8;
  static constexpr double kFontSize = 30;
  static constexpr std::uint32_t kUpColor = 0xCCCCCC;
  static constexpr std::uint32_t kDownColor = 0xFFFFFF;
  static std::shared_ptr<ExperimentMenu> create();
  // Enters the class in the class registry's menu role.
  static void registerClass();

  // What a face shows for a text: two characters with a blank between, any
  // other text whole.
  static std::string faceText(const std::string& text);

  // Builds the button group from the items, in order, and adds it to the menu.
  void setData(const std::vector<std::shared_ptr<physics::ToolItemVO>>& list) override;
  std::uint64_t addEventListener(const std::string& type,
                                 std::function<void(platform::display::Event&)> handler) override {
    return physics::BaseSprite::addEventListener(type, std::move(handler));
  }
  // The button group (null before setData).
  std::shared_ptr<platform::display::DisplayObject> getPopupView() override { return btnGroup; }

  std::shared_ptr<platform::ui::ButtonGroup> btnGroup;

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "ExperimentMenu"; }

 private:
  ExperimentMenu() = default;
};

}  // namespace mech
