/*
 * Shows one large library picture as a sprite whose children are its atlas pieces, rebuilt when
 * the library or the name changes.
 */
#include "tavra/movie/LargeImage.h"

#include "platform/display/Image.h"
#include "tavra/tooles/Util.h"

namespace tavra {

std::shared_ptr<LargeImage> LargeImage::create(const LibPtr& libObj, const std::string& libName,
                                               bool set_blendMode) {
  // The constructor is private, so make_shared cannot be used here.
  std::shared_ptr<LargeImage> li(new LargeImage(set_blendMode));
  li->setObject(libObj, libName);
  return li;
}

void LargeImage::setObject(const LibPtr& libObj, const std::string& libName) {
  // A null library does not count as already shown, so it goes on to clear the pieces.
  if (libObj == libObj_ && libName == libName_ && libObj_) return;
  libObj_ = libObj;
  libName_ = libName;
  Util::clearDisposeDisplay(*this);
  if (!libObj) return;
  // A scale of zero or below counts as 1, which keeps the divisions below valid; at scale 2 an
  // offset of 300 becomes 150.
  double scale = libObj->scale > 0 ? libObj->scale : 1;
  auto pieces = Util::getTextureArrByName(libObj.get(), libName);
  // The list runs from the last piece to the first: walk it backwards so
  // the pieces stack in the library's order.
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    auto img = platform::display::Image::create(it->t);
    img->setSmoothing(false);
    img->setTouchable(false);
    img->setX(it->x / scale);
    img->setY(it->y / scale);
    addChild(img);
  }
  const auto& jpg = libObj->data["jpgGroup"];
  // A name not marked in jpgGroup clears the mode, so None from an earlier picture does not stay.
  if (!jpg.isNullish() && set_blendMode_)
    setBlendMode(jpg[libName].toBool() ? std::optional(platform::render::BlendMode::None) : std::nullopt);
}

void LargeImage::dispose() {
  removeFromParent();
  Util::clearDisposeDisplay(*this);
  Sprite::dispose();
}

}  // namespace tavra
