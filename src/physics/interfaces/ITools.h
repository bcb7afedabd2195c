#pragma once
// ITools: the bottom tool bar as the bench mediator sees it after every
// change of the undo history.

namespace physics {

class ITools {
 public:
  virtual ~ITools() = default;
  // Enables or disables the bar's buttons named "undo" and "redo".
  virtual void undoButtonAndRestoreButtonEnabled(bool undoEnabled, bool redoEnabled) = 0;
};

}  // namespace physics
