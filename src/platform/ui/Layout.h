#pragma once
// Layout: places the children of a LayoutGroup (or of a scrolling
// container) inside a view port. The settings are shared and live: a group
// notices a change (through revision()) at its next layout pass. Padding is
// the empty margin inside the view port; gaps are in stage units.

#include <cmath>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform::ui {

class Layout {
 public:
  enum class HorizontalAlign { Left, Center, Right, Justify };
  enum class VerticalAlign { Top, Middle, Bottom, Justify };
  // The size the items take, padding included.
  struct Result {
    double contentWidth = 0, contentHeight = 0;
  };

  virtual ~Layout() = default;

  // Places `items` (controls are validated first) in a view port of
  // viewPortWidth × viewPortHeight; NaN means "as large as the content".
  virtual Result layout(const std::vector<display::DisplayObject*>& items, double viewPortWidth,
                        double viewPortHeight) = 0;

  double gap() const { return gap_; }
  void setGap(double v) { change(gap_, v); }
  double paddingTop() const { return padTop_; }
  double paddingRight() const { return padRight_; }
  double paddingBottom() const { return padBottom_; }
  double paddingLeft() const { return padLeft_; }
  void setPaddingTop(double v) { change(padTop_, v); }
  void setPaddingRight(double v) { change(padRight_, v); }
  void setPaddingBottom(double v) { change(padBottom_, v); }
  void setPaddingLeft(double v) { change(padLeft_, v); }
  // The same padding on all four sides.
  void setPadding(double v) {
    setPaddingTop(v);
    setPaddingRight(v);
    setPaddingBottom(v);
    setPaddingLeft(v);
  }
  HorizontalAlign horizontalAlign() const { return hAlign_; }
  void setHorizontalAlign(HorizontalAlign a) { change(hAlign_, a); }
  VerticalAlign verticalAlign() const { return vAlign_; }
  void setVerticalAlign(VerticalAlign a) { change(vAlign_, a); }

  // Grows with every change of a setting.
  unsigned revision() const { return revision_; }

 protected:
  template <class T>
  void change(T& field, T v) {
    if (field != v) {
      field = v;
      ++revision_;
    }
  }
  // The item's bounds in its parent's space, after validating a control.
  static display::Rectangle itemBounds(display::DisplayObject& item);
  // Moves the item so that its bounds' top-left corner lands at (x, y).
  static void placeItem(display::DisplayObject& item, double x, double y);
  // Offset of a part of size `size` aligned in `room` at its start (0),
  // centre (1) or end (2).
  static double alignOffset(double room, double size, int where) {
    return where == 0 ? 0 : where == 1 ? (room - size) / 2 : room - size;
  }
  static int where(HorizontalAlign a) {
    return a == HorizontalAlign::Center ? 1 : a == HorizontalAlign::Right ? 2 : 0;
  }
  static int where(VerticalAlign a) {
    return a == VerticalAlign::Middle ? 1 : a == VerticalAlign::Bottom ? 2 : 0;
  }
  // The stacking pass shared by the vertical and the horizontal layout.
  Result stack(const std::vector<display::DisplayObject*>& items, bool vertical, double viewPortWidth,
               double viewPortHeight);

  double gap_ = 0, padTop_ = 0, padRight_ = 0, padBottom_ = 0, padLeft_ = 0;
  HorizontalAlign hAlign_ = HorizontalAlign::Left;
  VerticalAlign vAlign_ = VerticalAlign::Top;
  unsigned revision_ = 0;
};

}  // namespace platform::ui
