#include "platform/display/Image.h"

#include "platform/display/Painter.h"

namespace platform::display {

std::shared_ptr<Image> Image::create(std::shared_ptr<Texture> texture) {
  return std::shared_ptr<Image>(new Image(std::move(texture)));
}

Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0, 0xFFFFFF),
      texture_(std::move(texture)) {}

void Image::readjustSize() {
  if (texture_) readjustSize(texture_->width(), texture_->height());
}

void Image::render(Painter& painter) {
  if (!texture_ || !texture_->gpu()) return;
  Rectangle box = localBounds();
  const Rectangle& region = texture_->region();
  if (const auto& frame = texture_->frame()) {
    // The region sits inside its frame; the frame fills the image's box.
    double sx = frame->width != 0 ? box.width / frame->width : 1;
    double sy = frame->height != 0 ? box.height / frame->height : 1;
    box = {-frame->x * sx, -frame->y * sy, region.width * sx, region.height * sy};
  }
  painter.drawRect(box, texture_->uv(), colors().data(), alphas().data(), texture_->gpu().get());
}

void Image::dispose() {
  // The GPU texture goes with its last user; an atlas keeps its own.
  texture_.reset();
}

}  // namespace platform::display
