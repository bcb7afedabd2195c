#include "mech/command/CreatePolyFromSkinBodyCommand.h"

#include <cmath>
#include <memory>
#include <vector>

#include "mech/base/MechanicsBase.h"
#include "platform/display/Matrix.h"
#include "platform/display/Texture.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/phys/march/MarchingSquares.h"

namespace mech {

namespace {
// Trace cells (px) and the alpha above which a pixel is inside.
constexpr double kCell = 8;
constexpr int kAlphaThreshold = 128;

// Negative inside the opaque part, positive outside, 0 on the threshold;
// outside the picture everything counts as transparent.
class AlphaIso : public platform::phys::IsoFunction {
 public:
  explicit AlphaIso(const platform::render::Pixels& p) : p_(p) {}
  double iso(double x, double y) const override {
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    if (ix < 0 || iy < 0 || ix >= p_.width || iy >= p_.height) return kAlphaThreshold;
    const int alpha = p_.rgba[(std::size_t(iy) * std::size_t(p_.width) + std::size_t(ix)) * 4 + 3];
    return double(kAlphaThreshold - alpha);
  }

 private:
  const platform::render::Pixels& p_;
};
}  // namespace

void CreatePolyFromSkinBodyCommand::execute(const platform::mvc::Notification& note) {
  auto request = note.getBody().object<MechanicsBase::SkinBodyRequest>();
  if (!request || !request->view) return;
  auto& view = *request->view;
  auto body = view.body();
  if (!body) return;
  const auto& picture = request->bmd;
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() < std::size_t(picture.width) * std::size_t(picture.height) * 4)
    return;

  AlphaIso iso(picture);
  const auto outlines = platform::phys::MarchingSquares::run(
      iso, platform::phys::geom::Bounds(0, 0, picture.width, picture.height), kCell, kCell);
  std::vector<platform::phys::geom::GeomPoly> pieces;
  for (const auto& outline : outlines)
    for (auto& piece : outline.convexPieces()) pieces.push_back(std::move(piece));

  for (auto& shape : std::vector<std::shared_ptr<platform::phys::Shape>>(body->shapes()))
    body->removeShape(shape);
  for (const auto& piece : pieces) {
    std::vector<platform::phys::Vec2> points;
    for (const auto& v : piece.vertices()) points.push_back({v.x, v.y});
    if (auto shape = platform::phys::Shape::polygon(std::move(points))) body->addShape(shape);
  }
  if (body->shapes().empty()) return;

  auto texture = platform::display::Texture::fromPixels(picture);
  const auto before = body->shapes().front()->localCentroid();
  body->align();
  const auto after = body->shapes().front()->localCentroid();
  platform::display::Matrix shift;
  shift.translate(after.x - before.x, after.y - before.y);
  view.createMaterialSkin(shift, texture);
  view.setAllowSlice(false);
}

}  // namespace mech
