#pragma once
// Redraw: the frame pump draws a frame only when its picture is out of date.
// What the display tree's own setters change asks the stage for a redraw
// (DisplayObject::changed); what changes a picture from outside the tree
// (a render texture drawn into, a filter's settings, a mask off the display
// list) asks through here, the current context's one flag.

namespace platform::display {

class Redraw {
 public:
  // Asks the current context's flag for a redraw (nothing without a frame pump).
  static void request();
  // Whether a redraw was asked since the last take(), which clears it.
  bool requested() const { return requested_; }
  bool take() {
    bool was = requested_;
    requested_ = false;
    return was;
  }
  void set() { requested_ = true; }

 private:
  bool requested_ = true;
};

}  // namespace platform::display
