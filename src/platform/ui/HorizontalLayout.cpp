/*
 * Lays items out in a row through the stacking code shared in Layout, with false choosing the
 * horizontal direction.
 */
#include "platform/ui/HorizontalLayout.h"

namespace platform::ui {

Layout::Result HorizontalLayout::layout(const std::vector<display::DisplayObject*>& items,
                                        double viewPortWidth, double viewPortHeight) {
  return stack(items, false, viewPortWidth, viewPortHeight);
}

}  // namespace platform::ui
