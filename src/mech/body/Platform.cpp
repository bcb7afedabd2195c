/*
 * Builds a fixed glass box and, separately, the strip of floor picture laid along it. The
 * constructor sets place, picture, material and permissions; init() lets the base class make the
 * body, then applies the wall group and filter. fill() changes nothing in the platform and returns
 * a new display object on each call.
 */
#include "mech/body/Platform.h"

#include <cmath>
#include <filesystem>

#include "mech/model/MechInteractionGroup.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/MaterialUtil.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/phys/Body.h"
#include "platform/phys/InteractionGroup.h"
#include "platform/runtime/AppFolders.h"

namespace mech {

using namespace platform;

namespace {
constexpr double kFloorTileWidth = 256;  // shell/floor.png is 256 × 100
constexpr std::uint32_t kFloorColour = 0x8A6A4A;
}  // namespace

std::shared_ptr<Platform> Platform::create(double x, double y, double width, double height) {
  return std::shared_ptr<Platform>(new Platform(x, y, width, height));
}

Platform::Platform(double x, double y, double width, double height) {
  setX(x);
  setY(y);
  _width = width;
  _height = height;
  auto quad = display::Quad::create(width, height, 0xFFFFFF);
  // Shifted by half its size so that the quad's middle, not its corner, lies on (x, y).
  quad->setX(-width / 2);
  quad->setY(-height / 2);
  addChild(quad);
  _material = MaterialUtil::getMaterial(MaterialUtil::GLASS);
  setAllowMove(false);
  setAllowSlice(false);
  setAllowDrag(false);
}

void Platform::init() {
  // Noted before the base call, since afterwards a new body cannot be told from an earlier one;
  // group and filter are set only when this call built it.
  const bool built = _body != nullptr;
  MechanicsBase::init();
  if (built || !_body) return;
  _body->setGroup(MechInteractionGroup::WALL_GROUP());
  BodyUtil::setBodyGroupCAll(_body);
}

std::shared_ptr<display::DisplayObject> Platform::fill() const {
  // Before init() there is no body, so y() stands in for its position. A centre at 500 with height
  // 100 gives a top of 450.
  const double top = (_body ? _body->position().y : y()) - _height / 2;
  // Rounded up, so the last tile may overhang: a width of 1000 needs 3.9 tiles and gets 4, which
  // cover 1024 px.
  const int tiles = int(std::ceil(_width / kFloorTileWidth));
  std::shared_ptr<display::Texture> texture;
  auto path =
      std::filesystem::path(runtime::AppFolders::instance().app().nativePath()) / "assets/shell/floor.png";
  // With an error code the check does not throw on a file system error; it yields false and the
  // plain strip is used.
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) texture = display::Texture::fromFile(path.string());
  if (!texture) {
    auto strip = display::Quad::create(tiles * kFloorTileWidth, 100, kFloorColour);
    strip->setY(top);
    strip->setTouchable(false);
    return strip;
  }
  auto row = display::Sprite::create();
  row->setY(top);
  for (int i = 0; i < tiles; ++i) {
    auto tile = display::Image::create(texture);
    tile->setX(i * kFloorTileWidth);
    row->addChild(tile);
  }
  return row;
}

}  // namespace mech
