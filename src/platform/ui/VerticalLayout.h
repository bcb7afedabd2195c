#pragma once
// VerticalLayout: the items one below the other, `gap` apart, inside the
// padding. horizontalAlign places each item across the content width (the
// view port's inner width when given, else the widest item's; Justify
// stretches the items to it); verticalAlign places the whole column when
// the view port is taller than it.

#include <memory>

#include "platform/ui/Layout.h"

namespace platform::ui {

class VerticalLayout : public Layout {
 public:
  static std::shared_ptr<VerticalLayout> create() { return std::make_shared<VerticalLayout>(); }
  Result layout(const std::vector<display::DisplayObject*>& items, double viewPortWidth,
                double viewPortHeight) override;
};

}  // namespace platform::ui
