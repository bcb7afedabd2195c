#include "mech/command/AddSkinBodyCommand.h"

#include <vector>

#include "mech/util/BodyUtil.h"
#include "physics/logging/Printer.h"
#include "physics/model/Locale.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "platform/render/Pixels.h"
#include "platform/runtime/PictureLoader.h"
#include "platform/runtime/RuntimeServices.h"

namespace mech {

namespace {
constexpr const char* kFilterSuffix = "（*.jpg，*.png，*.gif）";
constexpr const char* kExtensions = "*.jpg;*.png;*.gif";
// Pixels whose alpha is above this become the body (as the tracer counts them).
constexpr std::uint32_t kAlphaThreshold = 128;
constexpr const char* kFailKey = "picture_body_failed";

void promptFailure() {
  const std::string text = physics::Locale::getInstance().getProperty(kFailKey);
  // Until the language files carry the key, a text of our own.
  const bool missing = text == kFailKey;
  const std::string shown = !missing ? text
                                     : (physics::Locale::language() == 2 ? "This picture cannot become a body"
                                                                         : "这张图片无法生成物体");
  physics::AlertViewCommand::popUpPrompts(shown);
}

platform::render::Pixels toPixels(const platform::runtime::Bitmap& bitmap) {
  platform::render::Pixels p(bitmap.width, bitmap.height);
  for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) {
    const std::uint32_t argb = bitmap.pixels[i];
    p.rgba[i * 4] = std::uint8_t(argb >> 16);
    p.rgba[i * 4 + 1] = std::uint8_t(argb >> 8);
    p.rgba[i * 4 + 2] = std::uint8_t(argb);
    p.rgba[i * 4 + 3] = std::uint8_t(argb >> 24);
  }
  return p;
}

bool hasOpaquePixel(const platform::runtime::Bitmap& bitmap) {
  for (std::uint32_t argb : bitmap.pixels)
    if ((argb >> 24) > kAlphaThreshold) return true;
  return false;
}
}  // namespace

void AddSkinBodyCommand::execute(const platform::mvc::Notification&) {
  const std::string description = physics::Locale::getInstance().getProperty("select_pic") + kFilterSuffix;
  platform::runtime::RuntimeServices::instance().fileDialog().browseForOpen(
      description, {{description, kExtensions}},
      [](const std::optional<std::string>& path) { onFileChosen(path); });
}

void AddSkinBodyCommand::onFileChosen(const std::optional<std::string>& nativePath) {
  if (!nativePath) return;  // cancelled
  // The native path goes to the loader as it is: made into a file address,
  // a name with "#", "?" or "%" in it would name another file.
  auto bitmap = platform::runtime::PictureLoader::load(*nativePath);
  if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0 ||
      bitmap->pixels.size() != std::size_t(bitmap->width) * std::size_t(bitmap->height)) {
    physics::Printer::print("AddSkinBodyCommand", "no picture", *nativePath);
    promptFailure();
    return;
  }
  // Checked before anything is made: a body without shapes would stand on
  // the bench as an empty item.
  if (bitmap->width > BodyUtil::kMaxPictureSide || bitmap->height > BodyUtil::kMaxPictureSide ||
      !hasOpaquePixel(*bitmap)) {
    physics::Printer::print("AddSkinBodyCommand", "picture refused", bitmap->width, bitmap->height);
    promptFailure();
    return;
  }
  if (!BodyUtil::addBodyFrom_bitmap(toPixels(*bitmap))) promptFailure();
}

}  // namespace mech
