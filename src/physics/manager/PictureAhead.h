#pragma once
// PictureAhead: built-in pictures (EmbeddedAssets keys) decoded on a thread
// of their own from early in the start-up, so that the step that registers
// them takes a finished texture instead of decoding it on the frame loop
// (the bitmap font's page is 2048 × 2048). One per context; its end waits
// for a decoding still under way.

#include <future>
#include <map>
#include <memory>
#include <string>

#include "physics/manager/Picture.h"
#include "platform/display/Texture.h"

namespace physics {

class PictureAhead {
 public:
  PictureAhead() = default;
  PictureAhead(const PictureAhead&) = delete;
  PictureAhead& operator=(const PictureAhead&) = delete;
  ~PictureAhead();

  // Starts decoding the built-in picture of that key; nothing when it is
  // started already or nothing is built in under the key.
  static void start(const std::string& key);
  // The built-in picture of that key: the texture decoded ahead (waited for
  // when not finished; a failure is logged as fromBytes logs it), else the
  // built-in bytes to be decoded when registered. No picture when nothing is
  // built in under the key.
  static Picture take(const std::string& key);

 private:
  struct Decoded {
    std::shared_ptr<platform::display::Texture> texture;
    std::string error;
  };
  std::map<std::string, std::future<Decoded>> pending_;
};

}  // namespace physics
