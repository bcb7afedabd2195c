/*
 * Builds root textures from pixels, files, encoded bytes, a deferred source or a plain colour.
 * Each gets a region covering the whole picture and no trim frame. Those made from files or bytes
 * also hand the GPU texture a function that decodes the picture again, so the decoded pixels need
 * not be kept. The remaining methods work on that GPU texture and cope with its absence after
 * dispose().
 */
#include "platform/display/Texture.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/ImageCodec.h"

namespace platform::display {

std::shared_ptr<Texture> Texture::fromPixels(render::Pixels pixels) {
  // The size is read before the pixels are moved away.
  Rectangle region{0, 0, double(pixels.width), double(pixels.height)};
  return std::shared_ptr<Texture>(
      new Texture(render::GpuTexture::create(std::move(pixels)), region, std::nullopt));
}

std::shared_ptr<Texture> Texture::fromFile(const std::string& path) {
  std::string error;
  auto texture = readFile(path, &error);
  if (!texture) core::log::write("texture: cannot read " + path + ": " + error);
  return texture;
}

std::shared_ptr<Texture> Texture::readFile(const std::string& path, std::string* error) {
  auto pixels = render::ImageCodec::decodeFile(path, error);
  if (!pixels) return nullptr;
  // After a lost context the file is read again rather than its pixels kept.
  Rectangle region{0, 0, double(pixels->width), double(pixels->height)};
  // The path is captured by value, as the function outlives this call. If the file can no longer
  // be decoded, it returns empty Pixels.
  auto gpu = render::GpuTexture::create(std::move(*pixels), [path] {
    auto again = render::ImageCodec::decodeFile(path);
    return again ? std::move(*again) : render::Pixels();
  });
  return std::shared_ptr<Texture>(new Texture(std::move(gpu), region, std::nullopt));
}

std::shared_ptr<Texture> Texture::deferred(int width, int height, render::GpuTexture::Source source) {
  if (width <= 0 || height <= 0) return nullptr;
  auto gpu = render::GpuTexture::createDeferred(width, height, std::move(source));
  return std::shared_ptr<Texture>(
      new Texture(std::move(gpu), Rectangle{0, 0, double(width), double(height)}, std::nullopt));
}

std::shared_ptr<Texture> Texture::fromBytes(const void* data, std::size_t size) {
  std::string error;
  auto texture = readBytes(data, size, &error);
  if (!texture) core::log::write("texture: cannot decode " + std::to_string(size) + " bytes: " + error);
  return texture;
}

std::shared_ptr<Texture> Texture::readBytes(const void* data, std::size_t size, std::string* error) {
  auto pixels = render::ImageCodec::decodeBytes(data, size, error);
  // The caller's buffer need not outlive this call, so the bytes are copied; the shared pointer
  // lets copies of the function use one buffer.
  if (!pixels) return nullptr;
  // The encoded bytes, smaller than the pixels, are what a lost context restores from.
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(
      static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size);
  Rectangle region{0, 0, double(pixels->width), double(pixels->height)};
  auto gpu = render::GpuTexture::create(std::move(*pixels), [bytes] {
    auto again = render::ImageCodec::decodeBytes(bytes->data(), bytes->size());
    return again ? std::move(*again) : render::Pixels();
  });
  return std::shared_ptr<Texture>(new Texture(std::move(gpu), region, std::nullopt));
}

std::shared_ptr<Texture> Texture::fromColor(int width, int height, std::uint32_t argb) {
  render::Pixels p(width, height);
  // For example, 0x80FF4000 is stored as red 255, green 64, blue 0, alpha 128.
  for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    p.rgba[i] = (argb >> 16) & 255;
    p.rgba[i + 1] = (argb >> 8) & 255;
    p.rgba[i + 2] = argb & 255;
    p.rgba[i + 3] = (argb >> 24) & 255;
  }
  return fromPixels(std::move(p));
}

// A region at x 64, 32 by 32 pixels, in a 256 by 128 texture gives 0.25, 0, 0.125, 0.25. Without a
// GPU texture or size, the full square is returned, which avoids dividing by zero.
Rectangle Texture::uv() const {
  if (!gpu_ || gpu_->width() == 0 || gpu_->height() == 0) return {0, 0, 1, 1};
  double w = gpu_->width(), h = gpu_->height();
  return {region_.x / w, region_.y / h, region_.width / w, region_.height / h};
}

// The setting belongs to the GPU texture, so it also changes every other texture sharing it, such
// as the regions of an atlas.
void Texture::setSmoothing(bool on) {
  if (gpu_) gpu_->setSmoothing(on);
}

void Texture::setRepeat(bool on) {
  if (!gpu_) return;
  gpu_->setRepeat(on);
  gpu_->setMipmaps(on);
}

}  // namespace platform::display
