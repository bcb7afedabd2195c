#pragma once
// PopupRowLabel: the label every popup row shows, in the row skin's font,
// size, colour (0xRRGGBB) and alpha, aligned "left", "center" or "right"
// inside the width the popup gives it; and the atlas pictures of the rows.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "physics/manager/RManager.h"
#include "physics/manager/TextureStr.h"
#include "platform/display/Quad.h"
#include "platform/ui/Label.h"

namespace mech {

class PopupRowLabel {
 public:
  static std::shared_ptr<platform::ui::Label> make(const std::string& font, double size, std::int32_t color,
                                                   double alpha, const std::string& align) {
    platform::ui::LabelParams params;
    params.font = font;
    params.size = size;
    params.color = static_cast<std::uint32_t>(color) & 0xFFFFFF;
    auto label = platform::ui::Label::create(params);
    label->textFormat()->setAlign(align);
    label->setAlpha(alpha);
    label->setTouchable(false);
    return label;
  }
  // An invisible w × h quad that still takes touches (at least 1 × 1).
  static std::shared_ptr<platform::display::Quad> area(double w, double h) {
    auto q = platform::display::Quad::create(std::max(w, 1.0), std::max(h, 1.0), 0x000000);
    q->setAlpha(0);
    return q;
  }
  // A new image of the main atlas's picture (an empty one when it is missing).
  static std::shared_ptr<platform::display::Image> image(const std::string& name) {
    return physics::RManager::getInstance().getImage(physics::TextureStr::TEXTURE_ATLAS1, name);
  }
  static std::shared_ptr<platform::display::Texture> texture(const std::string& name) {
    return physics::RManager::getInstance().getTexture(physics::TextureStr::TEXTURE_ATLAS1, name);
  }
};

}  // namespace mech
