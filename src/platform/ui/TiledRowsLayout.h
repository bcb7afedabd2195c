#pragma once
// TiledRowsLayout: the items in tiles of one size (the largest item's),
// filled row by row, left to right. A row holds as many tiles as fit the
// view port's inner width (requestedColumnCount overrides; without a width
// and a count, all tiles stand in one row). horizontalGap and verticalGap
// part the tiles (both follow setGap); each item sits in its tile by
// tileHorizontalAlign and tileVerticalAlign; horizontalAlign and
// verticalAlign place the block of tiles inside the view port.

#include <memory>

#include "platform/ui/Layout.h"

namespace platform::ui {

class TiledRowsLayout : public Layout {
 public:
  static std::shared_ptr<TiledRowsLayout> create() { return std::make_shared<TiledRowsLayout>(); }

  double horizontalGap() const { return std::isnan(hGap_) ? gap_ : hGap_; }
  double verticalGap() const { return std::isnan(vGap_) ? gap_ : vGap_; }
  void setHorizontalGap(double v) { change(hGap_, v); }
  void setVerticalGap(double v) { change(vGap_, v); }
  // 0: as many columns as fit.
  int requestedColumnCount() const { return columns_; }
  void setRequestedColumnCount(int n) { change(columns_, n); }
  HorizontalAlign tileHorizontalAlign() const { return tileH_; }
  void setTileHorizontalAlign(HorizontalAlign a) { change(tileH_, a); }
  VerticalAlign tileVerticalAlign() const { return tileV_; }
  void setTileVerticalAlign(VerticalAlign a) { change(tileV_, a); }

  Result layout(const std::vector<display::DisplayObject*>& items, double viewPortWidth,
                double viewPortHeight) override;

 private:
  double hGap_ = NAN, vGap_ = NAN;
  int columns_ = 0;
  HorizontalAlign tileH_ = HorizontalAlign::Center;
  VerticalAlign tileV_ = VerticalAlign::Middle;
};

}  // namespace platform::ui
