#pragma once
// Where the world's debug drawing goes. The adapter never draws itself: a
// display layer implements these calls. Colours are 0xRRGGBB.

#include <cstdint>
#include <vector>

#include "platform/phys/Vec2.h"

namespace platform::phys {

class DebugDrawSink {
 public:
  virtual ~DebugDrawSink() = default;
  virtual void drawCircle(Vec2 center, double radius, std::uint32_t colour) = 0;
  virtual void drawPolygon(const std::vector<Vec2>& vertices, std::uint32_t colour) = 0;
  virtual void drawSegment(Vec2 a, Vec2 b, std::uint32_t colour) = 0;
  virtual void drawPoint(Vec2 p, std::uint32_t colour) = 0;
};

// What to draw; everything by default.
struct DebugDrawOptions {
  bool bodies = true;           // shape outlines (each convex piece)
  bool bodyDetail = true;       // each body's origin and centre of mass
  bool shapeDetail = true;      // each shape's centroid
  bool angleIndicators = true;  // a radius along each circle's rotation
  bool constraints = true;
  bool collisionArbiters = true;  // contact points and normals
  bool fluidArbiters = true;      // overlap centroids
  bool sensorArbiters = true;     // a segment between the overlapping bodies
};

}  // namespace platform::phys
