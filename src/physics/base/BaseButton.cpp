/*
 * Builds buttons from one shared set of parameters, which other button classes can start from too;
 * each call makes a fresh text format, so restyling one caption leaves the others alone.
 */
#include "physics/base/BaseButton.h"

#include "platform/ui/TextFieldTextRenderer.h"

namespace physics {

platform::ui::ButtonParams BaseButton::baseParams() {
  platform::ui::ButtonParams p;
  p.defaultSkin = {};
  p.downSkin = {};
  p.textFormat = platform::ui::TextFormat::create("Verdana", 25, 0xFFFFFF);
  p.labelFactory = [] { return platform::ui::TextFieldTextRenderer::create(); };
  return p;
}

std::shared_ptr<BaseButton> BaseButton::create() {
  return std::shared_ptr<BaseButton>(new BaseButton(baseParams()));
}

}  // namespace physics
