#pragma once
// MarchingSquares: traces the outlines where an iso function is 0 over a box,
// in cells of a given size, into closed outlines (the engine's soft marching
// squares, then a refinement of every vertex along its cell edge).

#include <functional>
#include <vector>

#include "platform/phys/geom/Bounds.h"
#include "platform/phys/geom/GeomPoly.h"
#include "platform/phys/march/IsoFunction.h"

namespace platform::phys {

class MarchingSquares {
 public:
  // The outlines of the region where `iso` < 0 inside `bounds`, cut off at
  // the bounds, in px. Cells are `cellWidth` × `cellHeight` px, shrunk a little
  // where the box is not a whole number of cells. Each vertex is then moved
  // along its cell edge by `quality` halvings of the edge and a last linear
  // step, so it lies on the outline to 1/2^quality of a cell for any field;
  // last, detail finer than 1/16 of a cell is smoothed away (the stair steps
  // of a picture's pixels), so a convex picture gives a convex outline.
  // Holes are cut open: every outline returned is simple and hole-free, with
  // a positive signed area. Empty for an empty box or a cell size <= 0.
  static std::vector<geom::GeomPoly> run(const IsoFunction& iso, geom::Bounds bounds, double cellWidth,
                                         double cellHeight, int quality = 3);
  static std::vector<geom::GeomPoly> run(const std::function<double(double x, double y)>& iso,
                                         geom::Bounds bounds, double cellWidth, double cellHeight,
                                         int quality = 3);
};

}  // namespace platform::phys
