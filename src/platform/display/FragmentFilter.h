#pragma once
// FragmentFilter: changes how a display object looks pixel by pixel. The
// object (with its children) is first drawn into a picture of its own, as
// large as its bounds on the target (plus padding() on every side), one
// pixel a unit of the stage (of a render texture: a texel), and
// that picture is then drawn in its place through the filter, with the
// object's alpha, blend mode, clip and mask. Subclasses say what the GPU
// does to the picture.

#include <memory>

#include "platform/render/BatchRenderer.h"
#include "platform/render/RenderTarget.h"

namespace platform::display {

class DisplayObject;
class Painter;

class FragmentFilter {
 public:
  virtual ~FragmentFilter() = default;
  // Draws `object`, whose space the painter has entered, through the filter.
  void draw(Painter& painter, DisplayObject& object);

 protected:
  // The picture of the object: its size and where the object's origin lies in it (pixels).
  struct Frame {
    double width = 0, height = 0, originX = 0, originY = 0;
  };
  // Pixels the filter may move pixels by.
  virtual double padding() const { return 0; }
  // What the renderer does to a picture of `frame`.
  virtual render::BatchRenderer::Filter describe(const Frame& frame) const = 0;

 private:
  std::shared_ptr<render::RenderTarget> target_;
};

}  // namespace platform::display
