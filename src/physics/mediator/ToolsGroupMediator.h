#pragma once
// ToolsGroupMediator ("toolsGroupMediator"): builds the bench's bottom tool
// bar from the configuration and sends a pressed button's notification: the
// item's `executeCommandStr` with the item as body and its `type` as type.
// The item's `view` is the pressed button only while that send runs.

#include <memory>
#include <string>

#include "physics/view/ToolsGroupView.h"
#include "platform/mvc/Mediator.h"

namespace physics {

class ToolsGroupMediator : public platform::mvc::Mediator {
 public:
  static constexpr const char* NAME = "toolsGroupMediator";
  explicit ToolsGroupMediator(std::shared_ptr<ToolsGroupView> view);

  void onRegister() override;
  // The group's button of that name, or null.
  std::shared_ptr<platform::ui::Button> getButtonViewByName(const std::string& name) const;
  const std::shared_ptr<ToolsGroupView>& view() const { return view_; }

 private:
  void onTriggered(const platform::core::Body& data);
  std::shared_ptr<ToolsGroupView> view_;
};

}  // namespace physics
