#pragma once
// Canvas: a display object that shows vector drawing: lines, fills of
// colour or texture, circles, ellipses, rectangles, rounded rectangles and
// polygons with holes, drawn through its graphics(). It takes touches on
// what is drawn, not on the empty space between.

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform::display {

class Canvas : public DisplayObject {
 public:
  static std::shared_ptr<Canvas> create() { return std::shared_ptr<Canvas>(new Canvas()); }

  // The drawing surface.
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  DisplayObject* hitTest(const Point& local, bool forTouch = false) override;
  void render(Painter& painter) override;
  // Drops the drawing (textures it fills with are let go).
  void dispose() override { graphics_.clear(); }
  std::string className() const override { return "Canvas"; }
  std::uint64_t contentHash() const override { return graphics_.hash(); }

 protected:
  Canvas() = default;
  Rectangle localBounds() const override { return graphics_.bounds(); }

 private:
  Graphics graphics_{this};
};

}  // namespace platform::display
