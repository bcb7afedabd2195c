#pragma once
// CachedLayer: keeps a picture of content that is drawn again and again
// unchanged (a crowd of force arrows on a resting pile), so that a frame
// draws one rectangle of it instead of its thousands of triangles. The
// owner says each frame whether the content is still as when it was last
// drawn; the picture is made on the first such frame on which the content
// also stands where it stood on the frame before, at the window's pixels,
// and shown while the content, its place on the stage, its alpha and the
// window stay the same.
// Normal blending over is associative, so the picture shows what drawing
// the content itself shows (to the rounding of one colour step).
// The picture is drawn into a render target and shown from a copy of it
// (see BatchRenderer::copyOf): the frames that show it then queue their
// drawing without waiting for the driver to finish it.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"
#include "platform/render/RenderTarget.h"

namespace platform::display {

class Painter;

class CachedLayer {
 public:
  // Draws the content: through `drawContent` (with the painter it is handed)
  // while it changes, from the kept picture while `still`. `bounds` gives
  // the box of everything the content draws, in the painter's local units.
  void render(Painter& painter, bool still, const std::function<Rectangle()>& bounds,
              const std::function<void(Painter&)>& drawContent);
  // Forgets the picture: the next frame draws the content itself.
  void drop() { kept_ = false; }
  // Whether the last render showed the kept picture.
  bool shownFromPicture() const { return shownFromPicture_; }

 private:
  // What the picture was made for: the content's transform to the stage,
  // its alpha, and the window's pixels and stage size.
  struct Key {
    Matrix matrix;
    double alpha = 1;
    int pixelWidth = 0, pixelHeight = 0;
    float stageWidth = 0, stageHeight = 0;
    unsigned generation = 0;
    bool operator==(const Key&) const = default;
  };
  bool make(Painter& painter, const Key& key, const Rectangle& bounds,
            const std::function<void(Painter&)>& drawContent);

  std::shared_ptr<render::RenderTarget> target_;
  // The picture's copy that frames show; null when it could not be made
  // (the target's texture is shown then).
  std::shared_ptr<render::GpuTexture> shownTexture_;
  Key key_;
  Key lastKey_;  // of the frame before
  bool kept_ = false;
  bool shownFromPicture_ = false;
  // The part of the stage the picture covers, whole window pixels.
  Rectangle shown_;
};

}  // namespace platform::display
