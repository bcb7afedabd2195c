/*
 * Wraps one image in a sprite, leaving the sprite's own transform to its user; setTexture()
 * creates the image, and scale or colour set before that is dropped.
 */
#include "tavra/movie/ZScaleImage.h"

namespace tavra {

std::shared_ptr<ZScaleImage> ZScaleImage::create(std::shared_ptr<platform::display::Texture> texture) {
  std::shared_ptr<ZScaleImage> s(new ZScaleImage());
  s->setTexture(std::move(texture));
  return s;
}

void ZScaleImage::setTexture(std::shared_ptr<platform::display::Texture> texture) {
  if (!img_) {
    img_ = platform::display::Image::create(std::move(texture));
    addChild(img_);
    return;
  }
  img_->setTexture(std::move(texture));
  if (!isNoreadjustSize) img_->readjustSize();
}

void ZScaleImage::setImageScale(double s) {
  // An s of 0.5 draws the image at 2; zero is skipped to avoid the division.
  if (img_ && s != 0) img_->setScale(1 / s);
}

void ZScaleImage::setColor(std::uint32_t rgb) {
  if (img_) img_->setColor(rgb);
}

void ZScaleImage::dispose() {
  if (img_) img_->dispose();
  removeFromParent();
  Sprite::dispose();
}

}  // namespace tavra
