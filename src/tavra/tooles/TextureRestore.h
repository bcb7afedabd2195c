#pragma once
// TextureRestore: the restore handler of a page texture. After a lost GL
// context it reads the page image again from the application folder and
// decodes it (PNG, JPEG or WebP, as the first load did), giving its pixels
// to upload; a read that fails gives none and the texture stays as the
// display tree left it.

#include <string>

#include "platform/render/Pixels.h"

namespace tavra {

class TextureRestore {
 public:
  explicit TextureRestore(std::string path) : path_(std::move(path)) {}
  platform::render::Pixels operator()() const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace tavra
