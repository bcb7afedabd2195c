/*
 * Records where a texture's pixels come from and turns them into a GL name on demand. The create
 * functions and setters touch no GL; glName() does that work: it drops a name from a past
 * generation, uploads the pixels and then applies changed parameters. needsRestore() has to be
 * asked before glName(), since a name made in the new context turns its answer to false.
 */
#include "platform/render/GpuTexture.h"

#include <algorithm>

#include "platform/render/GlApi.h"

namespace platform::render {

std::shared_ptr<GpuTexture> GpuTexture::create(Pixels pixels) {
  std::shared_ptr<GpuTexture> t(new GpuTexture());
  pixels.premultiply();
  t->width_ = pixels.width;
  t->height_ = pixels.height;
  t->pending_ = std::move(pixels);
  t->keepPixels_ = true;
  return t;
}

std::shared_ptr<GpuTexture> GpuTexture::create(Pixels pixels, Source source) {
  std::shared_ptr<GpuTexture> t(new GpuTexture());
  pixels.premultiply();
  t->width_ = pixels.width;
  t->height_ = pixels.height;
  t->pending_ = std::move(pixels);
  t->source_ = std::move(source);
  return t;
}

std::shared_ptr<GpuTexture> GpuTexture::createDeferred(int width, int height, Source source) {
  std::shared_ptr<GpuTexture> t(new GpuTexture());
  t->width_ = width;
  t->height_ = height;
  t->source_ = std::move(source);
  return t;
}

std::shared_ptr<GpuTexture> GpuTexture::createBlank(int width, int height) {
  std::shared_ptr<GpuTexture> t(new GpuTexture());
  t->width_ = width;
  t->height_ = height;
  t->blank_ = true;
  return t;
}

unsigned GpuTexture::contextGeneration() { return glGeneration(); }

GpuTexture::~GpuTexture() {
  // The new context may have given the same number to another texture, so a name of an earlier
  // generation is left alone.
  if (name_ != 0 && gl() && generation_ == glGeneration()) gl()->glDeleteTextures(1, &name_);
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

Pixels GpuTexture::sourcePixels() const {
  // Memory comes before the source, which may be slow and runs anew on each call; a result of
  // another size is dropped.
  if (!pending_.empty()) return pending_;
  if (kept_) return *kept_;
  if (source_) {
    Pixels p = source_();
    p.premultiply();
    if (p.width == width_ && p.height == height_) return p;
  }
  return Pixels();
}

bool GpuTexture::needsRestore() const {
  return restore_ && uploadedOnce_ && restoredGeneration_ != glGeneration() &&
         (name_ == 0 || generation_ != glGeneration());
}

void GpuTexture::restore() {
  // Noted before the callback runs, so needsRestore() is already false if the callback draws this
  // texture itself.
  restoredGeneration_ = glGeneration();
  if (restore_) restore_();
}

unsigned GpuTexture::glName() {
  GlApi* g = gl();
  if (!g) return 0;
  // A name from a context that is gone is not ours to delete.
  if (name_ != 0 && generation_ != glGeneration()) name_ = 0;
  if (name_ == 0 && width_ > 0 && height_ > 0) {
    Pixels fresh;
    const Pixels* pixels = nullptr;
    if (blank_) {
      fresh = Pixels(width_, height_);  // transparent until drawn into
      pixels = &fresh;
    } else {
      if (!pending_.empty())
        pixels = &pending_;
      else if (kept_)
        pixels = kept_.get();
      else if ((fresh = sourcePixels()).width == width_)
        pixels = &fresh;
    }
    g->glGenTextures(1, &name_);
    generation_ = glGeneration();
    // A first upload has lost nothing, so it counts as restored; only a later generation can make
    // needsRestore() true.
    if (!uploadedOnce_) restoredGeneration_ = generation_;
    uploadedOnce_ = true;
    g->glBindTexture(GL_TEXTURE_2D, name_);
    g->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    g->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels ? pixels->rgba.data() : nullptr);
    levelsMade_ = false;
    if (mipmaps_ && pixels && !blank_) uploadLevels(*pixels);
    // Must come after the uploads: `pixels` may point at pending_, which this empties.
    if (keepPixels_ && !pending_.empty()) kept_ = std::make_shared<const Pixels>(std::move(pending_));
    pending_ = Pixels();
    // A new name starts with GL's default parameters, whose minifying filter expects mipmaps, so
    // ours must be set even if no setter was called.
    dirtyParams_ = true;
  }
  if (name_ != 0 && dirtyParams_) {
    g->glBindTexture(GL_TEXTURE_2D, name_);
    applyParameters();
  }
  return name_;
}

Pixels GpuTexture::halved(const Pixels& p) {
  Pixels out(std::max(1, p.width / 2), std::max(1, p.height / 2));
  out.premultiplied = p.premultiplied;
  const std::size_t row = std::size_t(p.width) * 4;
  for (int y = 0; y < out.height; ++y) {
    // An odd last row or column of a side that halves to one is taken once.
    const std::size_t r0 = std::size_t(std::min(2 * y, p.height - 1)) * row;
    const std::size_t r1 = std::size_t(std::min(2 * y + 1, p.height - 1)) * row;
    for (int x = 0; x < out.width; ++x) {
      const std::size_t c0 = std::size_t(std::min(2 * x, p.width - 1)) * 4;
      const std::size_t c1 = std::size_t(std::min(2 * x + 1, p.width - 1)) * 4;
      std::uint8_t* d = &out.rgba[(std::size_t(y) * out.width + x) * 4];
      // Adding 2 before dividing by 4 rounds to nearest, halves up: 10, 11, 10, 11 sum to 42, and
      // 44 / 4 gives 11.
      for (int c = 0; c < 4; ++c)
        d[c] = std::uint8_t((unsigned(p.rgba[r0 + c0 + c]) + p.rgba[r0 + c1 + c] + p.rgba[r1 + c0 + c] +
                             p.rgba[r1 + c1 + c] + 2) /
                            4);
    }
  }
  return out;
}

void GpuTexture::uploadLevels(const Pixels& base) {
  GlApi* g = gl();
  Pixels level;
  const Pixels* from = &base;
  for (int i = 1; from->width > 1 || from->height > 1; ++i) {
    // `from` may point at `level` itself; halved() returns a separate picture before the
    // assignment replaces it. An 8 × 2 base gives 4 × 1, 2 × 1 and 1 × 1 as levels 1 to 3, the
    // full chain GL needs for mipmap filters.
    level = halved(*from);
    g->glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    level.rgba.data());
    from = &level;
  }
  levelsMade_ = true;
}

void GpuTexture::applyParameters() {
  GlApi* g = gl();
  GLint mag = smoothing_ ? GL_LINEAR : GL_NEAREST;
  GLint min = mag;
  if (mipmaps_) {
    // Levels made from pixels in memory are uploaded with them; the
    // driver's own generation (slow to start in a software driver) serves
    // only textures without pixels here.
    if (!levelsMade_) g->glGenerateMipmap(GL_TEXTURE_2D);
    // Holds until the next upload, so changing only the filter or wrap does not generate the
    // levels again.
    levelsMade_ = true;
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
