#include "mech/joint/JointViewArt.h"

#include <cmath>
#include <string>

#include "assets/EmbeddedAssets.h"
#include "physics/manager/RManager.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace mech {

namespace {

// The atlas names each picture by its file stem ("Fixed" for "Fixed.png").
std::string stem(const char* name) {
  std::string s(name);
  const auto dot = s.rfind('.');
  return dot == std::string::npos ? s : s.substr(0, dot);
}

}  // namespace

int JointViewArt::addCentred(platform::display::DisplayObjectContainer& view, const char* name, double size) {
  auto& manager = physics::RManager::getInstance();
  const std::string key = stem(name);
  if (!manager.getTexture(ATLAS, key)) {
    auto picture = assets::EmbeddedAssets::atlasPicture(ATLAS);
    auto descriptor = assets::EmbeddedAssets::atlasDescriptor(ATLAS);
    if (picture && descriptor)
      manager.addTextureAtlas(ATLAS, physics::Picture::encoded(*picture), *descriptor);
  }
  double width = size > 0 ? size : SIDE;
  if (auto texture = manager.getTexture(ATLAS, key)) {
    auto image = platform::display::Image::create(texture);
    if (size > 0) {
      image->setScaleX(size / texture->width());
      image->setScaleY(size / texture->height());
    } else {
      width = texture->width();
    }
    image->setPivotX(texture->width() / 2);
    image->setPivotY(texture->height() / 2);
    // The marker takes the touches on the joint: a double tap on it opens its popup.
    view.addChild(image);
  }
  return int(std::trunc(width / 2));
}

}  // namespace mech
