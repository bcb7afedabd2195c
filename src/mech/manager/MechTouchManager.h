#pragma once
// MechTouchManager: the one owner of the sandbox's touch tools. It keeps
// every tool for the program's life, knows the one that is active, switches
// tools on "changeToolStatus", and holds what all tools share: the selected
// apparatus, the temporary move of the selected body and the latest touch.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/phys/Vec2.h"

namespace interfaces {
class IToolManager;
}
namespace platform::display {
class DisplayObjectContainer;
}
namespace platform::phys {
class World;
}

namespace mech {

class BaseToolVO;
class MechanicsBase;

class MechTouchManager {
 public:
  using ToolPtr = std::shared_ptr<interfaces::IToolManager>;

  // The manager (kept in the Context); the first call makes it with the tools.
  static MechTouchManager& getInstance();
  MechTouchManager();
  ~MechTouchManager();

  // Adds a tool under a name. A name registered twice is refused and logged
  // ("已经注册过" + name): false.
  bool registerManager(const std::string& name, ToolPtr tool);
  // The tool of that name, or null.
  ToolPtr retrieveManager(const std::string& name) const;
  // Keeps the bench's equipment container and the world, then starts "drag".
  void init(const std::shared_ptr<platform::display::DisplayObjectContainer>& container,
            platform::phys::World& world);
  // Switches tools; ctype "no", "no2" and "noclear" as the tools and the
  // keyboard send them. A name without a tool changes nothing and gives the
  // error "没有" + state + "状态", which the caller logs.
  std::optional<std::string> changeTouchState(const std::string& state, const std::string& ctype = {});
  // The active tool's name; empty before init.
  std::string getCurrentToolStatus() const { return currentName_; }
  ToolPtr currentTool() const { return current_; }

  // The selected apparatus (null when none or gone).
  std::weak_ptr<MechanicsBase> selectBM;
  // The tool active when the temporary move of the selected apparatus began.
  std::optional<std::string> selectStatus;
  struct SelectObj {
    platform::phys::Vec2 downP;      // stage point where the latest touch on the bench began
    bool hasSelect = false;          // a temporary move is in progress
    std::shared_ptr<BaseToolVO> vo;  // the record of the touch that started it
  } selectObj;
  // The record of the latest touch that began on the bench, whatever the tool.
  std::weak_ptr<BaseToolVO> toolVO;

 private:
  std::weak_ptr<platform::display::DisplayObjectContainer> container_;
  platform::phys::World* world_ = nullptr;
  std::map<std::string, ToolPtr> tools_;
  ToolPtr current_;
  std::string currentName_;
};

}  // namespace mech
