#pragma once
// AdView: the start-up advert over everything on the screen: the picture
// centred on the logical stage (2048 × H) with the close mark ("avclose" of
// "textureAtlas1") centred on its top-right corner. A touch that began on
// the picture opens the click-through address in the browser when it ends
// (http and https only; the advert stays); a touch that began on the close
// mark removes and disposes the view. The picture is decoded on the next
// frame, and only a PNG, JPEG or GIF of at most MAX_BYTES whose header
// gives at most MAX_SIDE pixels a side; anything else shows no picture.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Sprite.h"

namespace physics {

class BaseTouchMethods;

class AdView : public platform::display::Sprite {
 public:
  // Largest picture file taken, bytes.
  static constexpr std::size_t MAX_BYTES = 8u << 20;
  // Largest picture side taken, pixels.
  static constexpr int MAX_SIDE = 4096;

  // `bytes`: the encoded picture; `clickurl`: the click-through address
  // (may be empty: a tap then opens nothing).
  static std::shared_ptr<AdView> create(std::vector<std::uint8_t> bytes, std::string clickurl);
  ~AdView() override;

  // Decodes the picture now (the frame after construction does it anyway);
  // true when a picture is shown.
  bool decode();
  bool decoded() const { return decoded_; }

  // The picture's size in pixels read from a PNG, JPEG or GIF header, or
  // none when the bytes are none of these.
  static std::optional<std::pair<int, int>> pictureSize(const std::vector<std::uint8_t>& bytes);

  const std::string& clickurl() const { return clickurl_; }
  // The picture container (empty until decoded) and the close mark's container.
  const std::shared_ptr<platform::display::Sprite>& picture() const { return picture_; }
  const std::shared_ptr<platform::display::Sprite>& closeButton() const { return close_; }

 private:
  AdView(std::vector<std::uint8_t> bytes, std::string clickurl);
  void init();
  void close();

  std::vector<std::uint8_t> bytes_;
  std::string clickurl_;
  std::shared_ptr<platform::display::Sprite> picture_;
  std::shared_ptr<platform::display::Sprite> close_;
  std::shared_ptr<BaseTouchMethods> pictureTouch_;
  std::shared_ptr<BaseTouchMethods> closeTouch_;
  bool decoded_ = false;
  bool tried_ = false;
};

}  // namespace physics
