#pragma once
// ToolStatusStr: the names of the sandbox's touch tools, as "changeToolStatus"
// carries them and the touch manager registers them.

namespace mech {

struct ToolStatusStr {
  static constexpr const char* DRAG = "drag";
  static constexpr const char* MOVE = "move";
  static constexpr const char* CIRCLE = "circle";
  static constexpr const char* RECT = "rect";
  static constexpr const char* SLICE = "slice";
  static constexpr const char* SPRING = "spring";
  static constexpr const char* POLY = "poly";
  static constexpr const char* FIXED = "fixed";
  static constexpr const char* BEARING = "bearing";
  static constexpr const char* ROPE = "rope";
  static constexpr const char* THRUSTER = "thruster";
  static constexpr const char* ROTA = "rota";
  static constexpr const char* GEAR = "gear";
  // Names no tool: the type of the drag-or-move switch's notification.
  static constexpr const char* DRAG_OR_MOVE = "dragOrMove";
};

}  // namespace mech
