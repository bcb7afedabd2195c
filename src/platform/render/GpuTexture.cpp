#include "platform/render/GpuTexture.h"

#include "platform/render/GlApi.h"

namespace platform::render {

std::shared_ptr<GpuTexture> GpuTexture::create(Pixels pixels) {
  std::shared_ptr<GpuTexture> t(new GpuTexture());
  pixels.premultiply();
  t->width_ = pixels.width;
  t->height_ = pixels.height;
  t->pending_ = std::move(pixels);
  return t;
}

GpuTexture::~GpuTexture() {
  if (name_ != 0 && gl()) gl()->glDeleteTextures(1, &name_);
}

void GpuTexture::setSmoothing(bool on) {
  smoothing_ = on;
  dirtyParams_ = true;
}

void GpuTexture::setRepeat(bool on) {
  repeat_ = on;
  dirtyParams_ = true;
}

void GpuTexture::setMipmaps(bool on) {
  mipmaps_ = on;
  dirtyParams_ = true;
}

unsigned GpuTexture::glName() {
  GlApi* g = gl();
  if (!g) return 0;
  if (name_ == 0 && width_ > 0 && height_ > 0) {
    g->glGenTextures(1, &name_);
    g->glBindTexture(GL_TEXTURE_2D, name_);
    g->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    g->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    pending_.rgba.data());
    pending_ = Pixels();
    dirtyParams_ = true;
  }
  if (name_ != 0 && dirtyParams_) {
    g->glBindTexture(GL_TEXTURE_2D, name_);
    applyParameters();
  }
  return name_;
}

void GpuTexture::applyParameters() {
  GlApi* g = gl();
  GLint mag = smoothing_ ? GL_LINEAR : GL_NEAREST;
  GLint min = mag;
  if (mipmaps_) {
    g->glGenerateMipmap(GL_TEXTURE_2D);
    min = smoothing_ ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
  }
  GLint wrap = repeat_ ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  g->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  g->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  g->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  g->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  dirtyParams_ = false;
}

}  // namespace platform::render
