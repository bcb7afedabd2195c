/*
 * Builds a wall in two steps. The constructor keeps the size and makes the white quad; init()
 * later makes the physics body from the same position and size and links it to this view. fill()
 * needs no body and returns a new, separate picture on each call, which the caller places.
 */
#include "mech/view/Platform.h"

#include <cmath>
#include <filesystem>

#include "mech/util/BodyUtil.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"
#include "platform/phys/Body.h"
#include "platform/phys/InteractionGroup.h"
#include "platform/phys/Material.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"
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

Platform::Platform(double x, double y, double width, double height) : width_(width), height_(height) {
  setX(x);
  setY(y);
  auto quad = display::Quad::create(width, height, 0xFFFFFF);
  // Moved by half its size so that the sprite's origin is the box's centre, matching the body.
  quad->setX(-width / 2);
  quad->setY(-height / 2);
  addChild(quad);
}

void Platform::init(phys::World& world, const std::shared_ptr<phys::InteractionGroup>& wallGroup) {
  // A second call does nothing, so the wall has one body at most.
  if (body_) return;
  body_ = phys::Body::create(phys::BodyType::Kinematic, {x(), y()});
  body_->addShape(phys::Shape::box(width_, height_, {}, 0, phys::Material::glass()));
  body_->setGroup(wallGroup);
  BodyUtil::setBodyGroupCAll(body_, 15);
  // shared_from_this() needs an owning shared_ptr, so init() cannot be called from the
  // constructor.
  BodyUtil::setView(*body_, std::static_pointer_cast<display::DisplayObject>(shared_from_this()));
  // Added last, so the body enters the world with its shape, group and mask already set.
  world.addBody(body_);
}

std::shared_ptr<display::DisplayObject> Platform::fill() const {
  const double top = y() - height_ / 2;
  // Rounded up so the floor has no gap at the right: a width of 1000 gives 3.9, hence 4 tiles
  // covering 1024.
  const int tiles = int(std::ceil(width_ / kFloorTileWidth));
  std::shared_ptr<display::Texture> texture;
  auto path =
      std::filesystem::path(runtime::AppFolders::instance().app().nativePath()) / "assets/shell/floor.png";
  std::error_code ec;
  // The error_code form reports a bad path as false instead of throwing, and the plain strip below
  // takes over.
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
