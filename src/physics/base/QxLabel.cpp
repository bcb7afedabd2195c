#include "physics/base/QxLabel.h"

#include "physics/manager/TextureStr.h"
#include "platform/display/BitmapFont.h"

namespace physics {

std::shared_ptr<QxLabel> QxLabel::create(const std::string& font) {
  std::string name = font.empty() ? TextureStr::SYSTEM_FONT : font;
  // A bitmap font draws at the size it was made at unless told otherwise,
  // in white, which tints to any colour.
  auto format = platform::ui::TextFormat::create(name, 12, 0xFFFFFF);
  if (auto bitmap = platform::display::BitmapFont::find(name)) format->setSize(bitmap->size());
  platform::ui::LabelParams params;
  params.textFormat = format;
  return std::shared_ptr<QxLabel>(new QxLabel(params));
}

}  // namespace physics
