#pragma once
// GeomPoly: a closed outline of the bench's plane (vertices in px, the last
// joined back to the first), with the operations the physics adapter and
// the tools need before an outline becomes shapes: its validity, splitting
// a self-crossing outline into simple ones and a simple one into convex
// pieces, cutting along a segment, area, centroid, inertia, simplification.
//
// Orientation: a positive signed area means counter-clockwise in a y-up
// frame, which is clockwise on the y-down screen. Every outline this class
// returns has a positive signed area; inputs may run either way.
//
// Tolerances: two vertices closer than 1e-9 px are one vertex, and a vertex
// whose neighbours lie on one line with it (sine of the turn below 1e-10)
// is dropped; such vertices change neither area nor shape.

#include <cstddef>
#include <vector>

#include "platform/phys/geom/Bounds.h"
#include "platform/phys/geom/Vec2.h"

namespace platform::phys::geom {

enum class Validity {
  Valid,             // convex, simple, with area: one engine polygon as it stands
  Degenerate,        // fewer than three distinct corners, or no area
  Concave,           // simple but not convex: needs convex decomposition
  SelfIntersecting,  // edges cross or touch: needs simple decomposition first
};

class GeomPoly {
 public:
  GeomPoly() = default;
  explicit GeomPoly(std::vector<Vec2> vertices) : v_(std::move(vertices)) {}

  // The vertices in order, as given (nothing is cleaned in place).
  const std::vector<Vec2>& vertices() const { return v_; }
  std::size_t size() const { return v_.size(); }
  bool empty() const { return v_.empty(); }
  const Vec2& operator[](std::size_t i) const { return v_[i]; }
  void push(Vec2 v) { v_.push_back(v); }
  auto begin() const { return v_.begin(); }
  auto end() const { return v_.end(); }

  Validity validity() const;
  bool isDegenerate() const { return validity() == Validity::Degenerate; }
  // Not degenerate and no two edges cross or touch.
  bool isSimple() const;
  // Valid: convex, simple and with area.
  bool isConvex() const { return validity() == Validity::Valid; }

  // Enclosed area in px² (>= 0), and the signed area (see Orientation).
  double area() const;
  double signedArea() const;
  // Centre of the enclosed area (of a simple outline); the vertices' mean
  // when there is no area.
  Vec2 centroid() const;
  // Moment of inertia about the centroid for a mass of 1 g spread evenly
  // over the enclosed area, in px² (multiply by the mass in g).
  double inertia() const;
  Bounds bounds() const;
  // Even-odd rule: true inside, false outside (edges count as either).
  bool contains(Vec2 p) const;
  GeomPoly translated(Vec2 offset) const;

  // The outline without vertices that lie within `epsilon` px of the line
  // through their kept neighbours (Ramer-Douglas-Peucker on the closed loop).
  // The result may be degenerate or self-crossing for a large epsilon.
  GeomPoly simplified(double epsilon) const;

  // Splits an outline into simple outlines whose union is the area it
  // encloses (non-zero winding: a loop drawn twice counts once). A simple
  // outline comes back as one piece; a figure-eight as its two loops.
  // Empty when the outline is degenerate or cannot be split (coordinates
  // beyond 1e9 px or not finite).
  std::vector<GeomPoly> simpleDecomposition() const;
  // Splits a simple outline into convex pieces that tile it exactly (ear
  // clipping, then Hertel-Mehlhorn merging). A convex outline comes back as
  // one piece. Empty for a degenerate or non-simple outline.
  std::vector<GeomPoly> convexDecomposition() const;
  // Both: any outline into convex pieces (empty when it has none).
  std::vector<GeomPoly> convexPieces() const;
  // The region that several loops enclose together under non-zero winding
  // (a loop inside another and running the other way cuts a hole), as
  // hole-free simple outlines. Empty when there is none or it cannot be split.
  static std::vector<GeomPoly> simpleRegions(const std::vector<GeomPoly>& loops);

  // Cuts a simple outline along the line through `start` and `end`. A bounded
  // end limits the cut to that side of the segment: only stretches of the
  // line that cross the outline from edge to edge within the bounds cut. The
  // pieces tile the outline; with no such stretch the outline comes back as
  // one piece. Empty for a degenerate or non-simple outline.
  std::vector<GeomPoly> cut(Vec2 start, Vec2 end, bool boundedStart = true, bool boundedEnd = true) const;

  // The vertices with near-duplicates and straight or back-tracking corners
  // removed (see Tolerances), in the given order.
  std::vector<Vec2> cleanVertices() const;

 private:
  std::vector<Vec2> v_;
};

}  // namespace platform::phys::geom
