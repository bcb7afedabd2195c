#pragma once
// PictureAhead: pictures decoded on a thread of their own from early in the
// start-up, so that the step that shows or registers them takes a finished
// texture instead of decoding it on the frame loop (the splash picture is
// 2048 × 1536, the bitmap font's page 2048 × 2048). A picture is named by
// its EmbeddedAssets key or, for a file, by its path. One per context; its
// end waits for a decoding still under way.

#include <functional>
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
  // Starts decoding the picture file at that path (unless started already).
  static void startFile(const std::string& path);
  // False while the picture is being decoded; true once it is done or when
  // it was never started.
  static bool ready(const std::string& name);
  // The picture: the texture decoded ahead (a failure is logged as
  // fromBytes and fromFile log it), else, when none was started, the
  // built-in bytes or the file to be decoded when it is made. A picture
  // still decoding is a texture of the size its header gives whose first
  // drawing waits for the pixels (only one whose header gives no size is
  // waited for here). No picture when nothing is built in under a key that
  // was not started.
  static Picture take(const std::string& name);

 private:
  struct Decoded {
    std::shared_ptr<platform::display::Texture> texture;
    std::string error;
  };
  static void begin(const std::string& name, std::function<Decoded()> decode);
  std::map<std::string, std::future<Decoded>> pending_;
};

}  // namespace physics
