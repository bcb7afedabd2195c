/*
 * Draws the meshes of the drawing, then those of its open line, and narrows touches that pass the
 * base class's test to the drawn shapes.
 */
#include "platform/display/Canvas.h"

#include "platform/display/Painter.h"

namespace platform::display {

DisplayObject* Canvas::hitTest(const Point& p, bool forTouch) {
  if (!DisplayObject::hitTest(p, forTouch)) return nullptr;
  return graphics_.contains(p) ? this : nullptr;
}

void Canvas::render(Painter& painter) {
  for (auto* list : {&graphics_.meshes(), &graphics_.openLine()})
    for (auto& m : *list) {
      render::GpuTexture* texture = m.texture ? m.texture->gpu().get() : nullptr;
      // Skipped, since a null texture would draw the mesh as an untextured one.
      if (m.texture && !texture) continue;
      painter.drawTriangles(m.vertices.data(), m.vertices.size(), m.indices.data(), m.indices.size(),
                            texture);
    }
}

}  // namespace platform::display
