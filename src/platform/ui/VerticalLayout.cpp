/*
 * Delegates the arrangement to stack(), where `true` selects the vertical direction; both view
 * port sizes pass through unchanged.
 */
#include "platform/ui/VerticalLayout.h"

namespace platform::ui {

Layout::Result VerticalLayout::layout(const std::vector<display::DisplayObject*>& items, double viewPortWidth,
                                      double viewPortHeight) {
  return stack(items, true, viewPortWidth, viewPortHeight);
}

}  // namespace platform::ui
