/*
 * Lays items out in a grid of equal tiles in three steps: measure the largest item, derive columns
 * and rows, then place each item inside its tile. A NaN view size means unbounded, and the block's
 * own size then serves as the room.
 */
#include "platform/ui/TiledRowsLayout.h"

#include <algorithm>

namespace platform::ui {

Layout::Result TiledRowsLayout::layout(const std::vector<display::DisplayObject*>& items, double viewW,
                                       double viewH) {
  double tileW = 0, tileH = 0;
  for (auto* item : items) {
    display::Rectangle b = itemBounds(*item);
    tileW = std::max(tileW, b.width);
    tileH = std::max(tileH, b.height);
  }
  int n = int(items.size());
  double hGap = horizontalGap(), vGap = verticalGap();
  double innerW = std::isnan(viewW) ? NAN : viewW - padLeft_ - padRight_;
  int cols = columns_;
  // The last tile in a row has no gap after it, so one gap is added to the width. With innerW 320,
  // tiles of 100 and a gap of 10, 330 / 110 gives 3 columns.
  if (cols <= 0) cols = std::isnan(innerW) ? n : int(std::floor((innerW + hGap) / (tileW + hGap)));
  cols = std::max(1, std::min(cols, std::max(n, 1)));
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;

  double blockW = cols * tileW + (cols - 1) * hGap;
  double blockH = rows == 0 ? 0 : rows * tileH + (rows - 1) * vGap;
  double roomW = std::isnan(innerW) ? blockW : innerW;
  double roomH = std::isnan(viewH) ? blockH : viewH - padTop_ - padBottom_;
  double left = padLeft_ + (blockW < roomW ? alignOffset(roomW, blockW, where(hAlign_)) : 0);
  double top = padTop_ + (blockH < roomH ? alignOffset(roomH, blockH, where(vAlign_)) : 0);
  for (int i = 0; i < n; ++i) {
    display::Rectangle b = itemBounds(*items[i]);
    double x = left + (i % cols) * (tileW + hGap), y = top + (i / cols) * (tileH + vGap);
    placeItem(*items[i], x + alignOffset(tileW, b.width, where(tileH_)),
              y + alignOffset(tileH, b.height, where(tileV_)));
  }
  return {padLeft_ + blockW + padRight_, padTop_ + blockH + padBottom_};
}

}  // namespace platform::ui
