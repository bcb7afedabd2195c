/*
 * Turns the outline of a picture into collision shapes for an existing apparatus. The outlines are
 * traced with marching squares, cut into convex pieces and offered to the engine as polygons. The
 * old shapes go only once at least one polygon was accepted. The picture is then laid over the new
 * shapes, moved by as much as aligning the body moved them.
 */
#include "mech/command/CreatePolyFromSkinBodyCommand.h"

#include <cmath>
#include <memory>
#include <vector>

#include "mech/base/MechanicsBase.h"
#include "mech/util/BitmapDataIso.h"
#include "platform/display/Matrix.h"
#include "platform/display/Texture.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/phys/march/MarchingSquares.h"

namespace mech {

namespace {
// Trace cells (px).
constexpr double kCell = 8;
}  // namespace

void CreatePolyFromSkinBodyCommand::execute(const platform::mvc::Notification& note) {
  auto request = note.getBody().object<MechanicsBase::SkinBodyRequest>();
  if (!request || !request->view) return;
  auto& view = *request->view;
  auto body = view.body();
  if (!body) return;
  const auto& picture = request->bmd;
  // The pixel buffer must hold four bytes per pixel, so a 10 × 10 picture needs 400. The casts
  // make the product std::size_t, which keeps large sizes from overflowing int.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() < std::size_t(picture.width) * std::size_t(picture.height) * 4)
    return;

  BitmapDataIso iso(picture);
  const auto outlines = platform::phys::MarchingSquares::run(iso, iso.bounds, kCell, kCell);
  std::vector<platform::phys::geom::GeomPoly> pieces;
  for (const auto& outline : outlines)
    for (auto& piece : outline.convexPieces()) pieces.push_back(std::move(piece));

  std::vector<std::shared_ptr<platform::phys::Shape>> traced;
  for (const auto& piece : pieces) {
    std::vector<platform::phys::Vec2> points;
    for (const auto& v : piece.vertices()) points.push_back({v.x, v.y});
    if (auto shape = platform::phys::Shape::polygon(std::move(points))) traced.push_back(std::move(shape));
  }
  // The engine may refuse every piece (slivers, no area): the body then keeps
  // the shapes it had, never none.
  if (traced.empty()) return;
  // The loop walks a copy of the list, because removeShape() changes the body's own list
  // meanwhile.
  for (auto& shape : std::vector<std::shared_ptr<platform::phys::Shape>>(body->shapes()))
    body->removeShape(shape);
  for (auto& shape : traced) body->addShape(shape);

  auto texture = platform::display::Texture::fromPixels(picture);
  // The first shape's centroid is the marker: if align() takes it from (40, 30) to (0, 0), the
  // picture shifts by (-40, -30) and still covers its outline.
  const auto before = body->shapes().front()->localCentroid();
  body->align();
  const auto after = body->shapes().front()->localCentroid();
  platform::display::Matrix shift;
  shift.translate(after.x - before.x, after.y - before.y);
  view.createMaterialSkin(shift, texture);
  view.setAllowSlice(false);
}

}  // namespace mech
