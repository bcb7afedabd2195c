/*
 * Shows an advert picture from raw bytes, centred on the stage, with a close button on its corner.
 * create() builds the view and init() wires the touches and schedules decode(), which checks byte
 * count and pixel size before it makes a texture. A tap on the picture opens the click address if
 * there is one; a tap on the button runs close(), which takes the view down. The deferred handlers
 * hold weak pointers, so they do not keep the view alive.
 */
#include "physics/view/common_view/AdView.h"

#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/manager/RManager.h"
#include "physics/manager/TextureStr.h"
#include "physics/utils/BaseTouchMethods.h"
#include "physics/utils/OpenWindow.h"
#include "platform/core/Context.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace physics {

namespace {

constexpr const char* kTag = "AdView";

// Reads four bytes, highest first; the caller must have checked that at + 3 is inside the buffer.
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
         b[at + 3];
}

}  // namespace

// Reads width and height from the file header without decoding pixels. Each branch checks the
// length before indexing. A zero size can be returned here; decode() refuses it.
std::optional<std::pair<int, int>> AdView::pictureSize(const std::vector<std::uint8_t>& b) {
  static const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() >= 24 && std::equal(std::begin(png), std::end(png), b.begin()) && b[12] == 'I' &&
      b[13] == 'H' && b[14] == 'D' && b[15] == 'R') {
    std::uint32_t w = be32(b, 16), h = be32(b, 20);
    // Larger values would not fit the int conversion below.
    if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
    return std::pair<int, int>(int(w), int(h));
  }
  if (b.size() >= 10 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F' && b[3] == '8')
    return std::pair<int, int>(b[6] | b[7] << 8, b[8] | b[9] << 8);
  if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
    // JPEG: walk the segments to the first start-of-frame marker.
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
      if (b[i] != 0xFF) return std::nullopt;
      const std::uint8_t marker = b[i + 1];
      if (marker == 0xFF) {
        ++i;  // fill byte
        continue;
      }
      // These markers stand alone with no length field, so just their two bytes are skipped.
      if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
        i += 2;
        continue;
      }
      const std::size_t length = std::size_t(b[i + 2]) << 8 | b[i + 3];
      if (length < 2) return std::nullopt;
      // C4, C8 and CC lie inside the frame marker range but do not start a frame, so they are
      // walked over like other segments.
      const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (sof) {
        if (i + 9 > b.size()) return std::nullopt;
        // A JPEG frame header holds the height before the width, hence the later bytes come first
        // in the pair.
        return std::pair<int, int>(b[i + 7] << 8 | b[i + 8], b[i + 5] << 8 | b[i + 6]);
      }
      // The length counts its own two bytes but not the marker: a segment at 2 with length 16 puts
      // the next marker at 20.
      i += 2 + length;
    }
  }
  return std::nullopt;
}

std::shared_ptr<AdView> AdView::create(std::vector<std::uint8_t> bytes, std::string clickurl) {
  auto view = std::shared_ptr<AdView>(new AdView(std::move(bytes), std::move(clickurl)));
  view->init();
  return view;
}

AdView::AdView(std::vector<std::uint8_t> bytes, std::string clickurl)
    : bytes_(std::move(bytes)), clickurl_(std::move(clickurl)) {}

AdView::~AdView() = default;

// Kept out of the constructor because shared_from_this() needs a shared pointer that already owns
// the view.
void AdView::init() {
  picture_ = platform::display::Sprite::create();
  addChild(picture_);
  close_ = platform::display::Sprite::create();
  close_->addChild(RManager::getInstance().getImage(TextureStr::TEXTURE_ATLAS1, "avclose"));
  addChild(close_);

  std::weak_ptr<AdView> weak = std::static_pointer_cast<AdView>(shared_from_this());
  pictureTouch_ = BaseTouchMethods::create();
  pictureTouch_->addTouchEvent(picture_);
  pictureTouch_->touchEndedFunction = [weak](platform::display::TouchEvent&) {
    auto self = weak.lock();
    if (self && !self->clickurl_.empty()) OpenWindow::open(self->clickurl_);
  };
  closeTouch_ = BaseTouchMethods::create();
  closeTouch_->addTouchEvent(close_);
  closeTouch_->touchEndedFunction = [weak](platform::display::TouchEvent&) {
    if (auto self = weak.lock()) self->close();
  };

  // The picture is decoded on the next frame, as a decoder's completion would arrive.
  if (auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>())
    timers->setTimeout(
        0,
        [weak] {
          if (auto self = weak.lock()) self->decode();
        },
        weak);
  else
    decode();
}

bool AdView::decode() {
  // One attempt per view: the bytes are moved out below, so later calls just return the first
  // result.
  if (tried_) return decoded_;
  tried_ = true;
  std::vector<std::uint8_t> bytes = std::move(bytes_);
  bytes_.clear();
  if (bytes.size() > MAX_BYTES) {
    Printer::print(kTag,
                   "the advert picture is larger than " + std::to_string(MAX_BYTES) + " bytes: not shown");
    return false;
  }
  auto size = pictureSize(bytes);
  // Checked before the texture is made, so a small file that declares huge dimensions is not
  // unpacked.
  if (!size || size->first <= 0 || size->second <= 0 || size->first > MAX_SIDE || size->second > MAX_SIDE) {
    Printer::print(kTag, "the advert picture is no PNG, JPEG or GIF of at most " + std::to_string(MAX_SIDE) +
                             " pixels a side: not shown");
    return false;
  }
  auto texture = platform::display::Texture::fromBytes(bytes.data(), bytes.size());
  if (!texture) return false;
  picture_->addChild(platform::display::Image::create(texture));
  decoded_ = true;
  picture_->setX((AppStr::W - width()) / 2);
  picture_->setY((AppStr::H() - height()) / 2);
  // Centres the button on the picture's top right corner: a picture at x 100, 600 wide, and a
  // button 40 wide give x 680, its middle at 700.
  close_->setX(picture_->x() + picture_->width() - close_->width() / 2);
  close_->setY(picture_->y() - close_->height() / 2);
  return true;
}

void AdView::close() {
  pictureTouch_->removeTouchEvent();
  closeTouch_->removeTouchEvent();
  // Leaving the parent may drop the last other reference; this one keeps the view alive until
  // dispose() has returned.
  auto keep = shared_from_this();
  removeFromParent();
  // The view's own textures (the picture) go with its children.
  removeChildren(0, -1, true);
  dispose();
}

}  // namespace physics
