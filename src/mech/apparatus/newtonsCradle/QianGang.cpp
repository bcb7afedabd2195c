/*
 * Builds the crossbar as a box of its picture's size, closed to dragging, moving, slicing, saving
 * and touches.
 */
#include "mech/apparatus/newtonsCradle/QianGang.h"

#include <cmath>

namespace mech {

std::shared_ptr<QianGang> QianGang::create(const std::shared_ptr<platform::display::Image>& skin) {
  const double w = skin ? skin->width() : 10, h = skin ? skin->height() : 10;
  return std::shared_ptr<QianGang>(new QianGang(skin, w, h));
}

QianGang::QianGang(const std::shared_ptr<platform::display::Image>& skin, double w, double h) : Box(0, 0, w, h) {
  if (skin) {
    // Half the size, rounded to a whole number: a width of 25 puts the pivot at 13.
    skin->setPivotX(std::round(w / 2));
    skin->setPivotY(std::round(h / 2));
    addChild(skin);
  }
  setAllowDrag(false);
  setAllowMove(false);
  setAllowSlice(false);
  setAllowSaveData(false);
  setTouchable(false);
}

}  // namespace mech
