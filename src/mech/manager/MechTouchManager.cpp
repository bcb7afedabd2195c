/*
 * Holds one instance of each touch tool and keeps at most one of them active. The constructor
 * fills the name table, init() supplies the container and world and starts the drag tool, and from
 * then on changeTouchState does each switch: end what the active tool is doing, stop it, then
 * record and start the next. Tools are reused, not remade, so a tool's init and destory may run
 * many times.
 */
#include "mech/manager/MechTouchManager.h"

#include "interfaces/IToolManager.h"
#include "mech/manager/tool/BaseToolManager.h"
#include "mech/manager/tool/BearingToolManager.h"
#include "mech/manager/tool/CircleToolManager.h"
#include "mech/manager/tool/DragToolManager.h"
#include "mech/manager/tool/FixedToolManager.h"
#include "mech/manager/tool/GearToolManager.h"
#include "mech/manager/tool/MoveToolManager.h"
#include "mech/manager/tool/PolyToolManager.h"
#include "mech/manager/tool/RectToolManager.h"
#include "mech/manager/tool/RopeToolManager.h"
#include "mech/manager/tool/RotationToolManager.h"
#include "mech/manager/tool/SliceToolManager.h"
#include "mech/manager/tool/SpringToolManager.h"
#include "mech/manager/tool/ThrusterToolManager.h"
#include "mech/model/ToolStatusStr.h"
#include "physics/logging/Printer.h"
#include "platform/core/Context.h"
#include "platform/display/DisplayObjectContainer.h"

namespace mech {

MechTouchManager& MechTouchManager::getInstance() {
  return platform::core::Context::current().instance<MechTouchManager>();
}

MechTouchManager::MechTouchManager() {
  // In the order of the tool table.
  registerManager(ToolStatusStr::DRAG, DragToolManager::create());
  registerManager(ToolStatusStr::MOVE, MoveToolManager::create());
  registerManager(ToolStatusStr::CIRCLE, CircleToolManager::create());
  registerManager(ToolStatusStr::RECT, RectToolManager::create());
  registerManager(ToolStatusStr::SLICE, SliceToolManager::create());
  registerManager(ToolStatusStr::SPRING, SpringToolManager::create());
  registerManager(ToolStatusStr::POLY, PolyToolManager::create());
  registerManager(ToolStatusStr::ROTA, RotationToolManager::create());
  registerManager(ToolStatusStr::FIXED, FixedToolManager::create());
  registerManager(ToolStatusStr::BEARING, BearingToolManager::create());
  registerManager(ToolStatusStr::THRUSTER, ThrusterToolManager::create());
  registerManager(ToolStatusStr::ROPE, RopeToolManager::create());
  registerManager(ToolStatusStr::GEAR, GearToolManager::create());
}

MechTouchManager::~MechTouchManager() {
  // Tools outlive no program: stop the active one so it lets go of the bench.
  if (current_) current_->destory();
}

bool MechTouchManager::registerManager(const std::string& name, ToolPtr tool) {
  if (!tool) return false;
  // The first tool under a name stays; a null tool is refused earlier without a log line.
  if (tools_.count(name)) {
    physics::Printer::print("MechTouchManager", std::string("已经注册过") + name);
    return false;
  }
  tools_[name] = std::move(tool);
  return true;
}

MechTouchManager::ToolPtr MechTouchManager::retrieveManager(const std::string& name) const {
  auto it = tools_.find(name);
  return it == tools_.end() ? nullptr : it->second;
}

void MechTouchManager::init(const std::shared_ptr<platform::display::DisplayObjectContainer>& container,
                            platform::phys::World& world) {
  container_ = container;
  // Kept as a bare pointer and handed to each tool started later, so the world must outlive the
  // last switch. The container is held weakly and does not keep the bench alive.
  world_ = &world;
  changeTouchState(ToolStatusStr::DRAG);
}

std::optional<std::string> MechTouchManager::changeTouchState(const std::string& state,
                                                              const std::string& ctype) {
  auto* base = dynamic_cast<BaseToolManager*>(current_.get());
  // These two calls come before the lookup because the keyboard names the active tool itself with
  // "no" and "no2". For "rota" with "no" while rotating, destory_onTouchE runs, and if the
  // rotation tool is still current afterwards the function returns below without restarting it.
  if (currentName_ == ToolStatusStr::ROTA && ctype == "no" && base) base->destory_onTouchE();
  if (currentName_ != ToolStatusStr::ROTA && ctype == "no2" && base) base->clearEnd();
  auto next = retrieveManager(state);
  if (next && next == current_) return std::nullopt;
  // An unknown name leaves here before the active tool is cleared or stopped.
  if (!next) return std::string("没有") + state + "状态";
  if (current_) {
    // The selection's clear may itself switch tools (the end of a temporary
    // move): take the tool to stop only afterwards.
    if (ctype != "noclear")
      if (auto* b = dynamic_cast<BaseToolManager*>(current_.get())) b->clear_onTouchE();
    // If the clear above has already made the wanted tool active, it is stopped here and started
    // again below.
    if (current_) current_->destory();
    current_.reset();
    currentName_.clear();
  }
  current_ = next;
  // Tool and name are both set before init runs, so code called from it already sees the new tool
  // as current.
  currentName_ = state;
  auto container = container_.lock();
  if (world_) current_->init(container, *world_);
  return std::nullopt;
}

}  // namespace mech
