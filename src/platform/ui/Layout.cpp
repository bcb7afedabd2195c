/*
 * Lines items up in one row or column inside padding, for layouts that stack along either axis.
 * Items are measured once to learn the total length and the largest cross size, which settle the
 * alignment, then measured again one by one as they are placed. Measuring validates controls
 * first, so that a pending change of size is counted.
 */
#include "platform/ui/Layout.h"

#include <algorithm>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/Control.h"

namespace platform::ui {

display::Rectangle Layout::itemBounds(display::DisplayObject& item) {
  if (auto* c = dynamic_cast<Control*>(&item)) c->validate();
  return item.getBounds(item.parent());
}

void Layout::placeItem(display::DisplayObject& item, double x, double y) {
  display::Rectangle b = item.getBounds(item.parent());
  // Shifts by the distance between the wanted corner and the present one, because the bounds need
  // not start at the item's own x. With x 5, bounds starting at 3 and a target of 10, x becomes
  // 12.
  item.setX(item.x() + x - b.x);
  item.setY(item.y() + y - b.y);
}

}  // namespace platform::ui

namespace platform::ui {

Layout::Result Layout::stack(const std::vector<display::DisplayObject*>& items, bool vertical, double viewW,
                             double viewH) {
  // "Along" is the stacking axis, "across" the other one.
  auto along = [&](const display::Rectangle& b) { return vertical ? b.height : b.width; };
  auto across = [&](const display::Rectangle& b) { return vertical ? b.width : b.height; };
  double padAlong0 = vertical ? padTop_ : padLeft_, padAlong1 = vertical ? padBottom_ : padRight_;
  double padAcross0 = vertical ? padLeft_ : padTop_, padAcross1 = vertical ? padRight_ : padBottom_;
  double viewAlong = vertical ? viewH : viewW, viewAcross = vertical ? viewW : viewH;
  int alignAlong = vertical ? where(vAlign_) : where(hAlign_);
  int alignAcross = vertical ? where(hAlign_) : where(vAlign_);
  bool justify = vertical ? hAlign_ == HorizontalAlign::Justify : vAlign_ == VerticalAlign::Justify;

  double total = 0, widest = 0;
  for (auto* item : items) {
    display::Rectangle b = itemBounds(*item);
    total += along(b);
    widest = std::max(widest, across(b));
  }
  // Gaps lie only between items, and the test keeps the unsigned size() - 1 from wrapping round on
  // an empty list.
  if (!items.empty()) total += gap_ * double(items.size() - 1);
  double innerAcross = std::isnan(viewAcross) ? widest : viewAcross - padAcross0 - padAcross1;
  double innerAlong = std::isnan(viewAlong) ? total : viewAlong - padAlong0 - padAlong1;

  // Items that overflow start at the padding whatever the alignment, so their beginning stays in
  // view. With an inner length of 80, padding 10 and a total of 50, centring starts at 10 + 15 =
  // 25.
  double pos = padAlong0 + (total < innerAlong ? alignOffset(innerAlong, total, alignAlong) : 0);
  for (auto* item : items) {
    if (justify) {
      if (vertical)
        item->setWidth(innerAcross);
      else
        item->setHeight(innerAcross);
    }
    // Measured again because a justified item may change its length when its cross size is set.
    display::Rectangle b = itemBounds(*item);
    double offset = justify ? 0 : alignOffset(innerAcross, across(b), alignAcross);
    double a = pos, c = padAcross0 + offset;
    placeItem(*item, vertical ? c : a, vertical ? a : c);
    pos += along(b) + gap_;
  }
  double contentAlong = padAlong0 + total + padAlong1;
  double contentAcross = padAcross0 + (justify ? innerAcross : widest) + padAcross1;
  return vertical ? Result{contentAcross, contentAlong} : Result{contentAlong, contentAcross};
}

}  // namespace platform::ui
