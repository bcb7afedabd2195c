/*
 * Serves atlases embedded in the program in two independent ways. One path registers the encoded
 * picture and descriptor with the resource manager; the other decodes the picture itself, cuts one
 * piece out and hands it to BodyUtil as an item's skin, so it needs no earlier registration.
 */
#include "mech/util/BuiltInAtlas.h"

#include "assets/EmbeddedAssets.h"
#include "mech/base/MechanicsBase.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/PNGManager.h"
#include "physics/manager/RManager.h"
#include "platform/render/ImageCodec.h"

namespace mech {

bool BuiltInAtlas::ensure(const std::string& atlas, const std::string& probe) {
  auto& manager = physics::RManager::getInstance();
  if (manager.getTexture(atlas, probe)) return true;
  auto picture = assets::EmbeddedAssets::atlasPicture(atlas);
  auto descriptor = assets::EmbeddedAssets::atlasDescriptor(atlas);
  return picture && descriptor && manager.addTextureAtlas(atlas, physics::Picture::encoded(*picture), *descriptor);
}

bool BuiltInAtlas::traceBody(const std::shared_ptr<MechanicsBase>& item, const std::string& atlas,
                             const std::string& picture, double density) {
  auto bytes = assets::EmbeddedAssets::atlasPicture(atlas);
  auto descriptor = assets::EmbeddedAssets::atlasDescriptor(atlas);
  if (!item || !bytes || !descriptor) return false;
  auto pixels = platform::render::ImageCodec::decodeBytes(bytes->data(), bytes->size());
  if (!pixels) return false;
  PNGManager cut(std::move(*pixels), std::string(*descriptor));
  auto pic = cut.getBitmapData(picture);
  // Checked here because addBodyFrom_XML_PNG returns nothing, so a missing picture could not be
  // reported afterwards.
  if (pic.empty()) return false;
  // The item keeps this callback as its createComplete, so capturing a shared pointer would make
  // the item own itself and never be freed.
  std::weak_ptr<MechanicsBase> weak = item;
  BodyUtil::addBodyFrom_XML_PNG(cut, picture, item, [weak, density](const platform::core::Value*) {
    auto self = weak.lock();
    if (!self || !self->body()) return;
    for (auto& s : self->body()->shapes()) {
      auto m = s->material();
      m.density = density;
      s->setMaterial(m);
    }
  });
  return true;
}

}  // namespace mech
