#pragma once
// HorizontalLayout: the items side by side, `gap` apart, inside the
// padding. verticalAlign places each item across the content height (the
// view port's inner height when given, else the tallest item's; Justify
// stretches the items to it); horizontalAlign places the whole row when
// the view port is wider than it.

#include <memory>

#include "platform/ui/Layout.h"

namespace platform::ui {

class HorizontalLayout : public Layout {
 public:
  static std::shared_ptr<HorizontalLayout> create() { return std::make_shared<HorizontalLayout>(); }
  Result layout(const std::vector<display::DisplayObject*>& items, double viewPortWidth,
                double viewPortHeight) override;
};

}  // namespace platform::ui
