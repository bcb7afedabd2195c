#pragma once
// Util: the player's small shared functions and its one setting, the text
// put in front of every application path (empty: paths are the
// application folder's own).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/render/Pixels.h"
#include "tavra/tooles/LibObj.h"

namespace tavra {

class Util {
 public:
  struct Piece {
    std::shared_ptr<platform::display::Texture> t;
    double x = 0, y = 0;  // offset in page pixels
  };

  static std::string& applicationDirectoryPath();

  // The region texture `libName` of the library, or null.
  static std::shared_ptr<platform::display::Texture> getTextureByName(const LibObj* libObj,
                                                                       const std::string& libName);
  // A picture as pieces: the region itself at (0, 0), else the large
  // picture's pieces of "clipping" from the last to the first, up to the
  // first piece whose region is missing.
  static std::vector<Piece> getTextureArrByName(const LibObj* libObj, const std::string& libName);

  // Removes and disposes every child, the last first.
  static void clearDisposeDisplay(platform::display::DisplayObjectContainer& container);
  // Takes `d` off its parent and disposes it.
  static void disposeDisplay(platform::display::DisplayObject& d);
  // A deep copy through AMF3; none for none.
  static std::optional<platform::core::Value> clone(const platform::core::Value& o);

  // Sets `d`'s place, scales, skews and rotation so that its transform is
  // `m` (with pivot 0; a pivot set afterwards then sits at m's translation).
  static void setTransformationMatrix(platform::display::DisplayObject& d, const platform::display::Matrix& m);

  static double getDist(double x1, double y1, double x2, double y2);
  // `p` turned by `angle` (radians) about the origin, then moved by `cp`.
  static platform::display::Point rotationPoint(double angle, const platform::display::Point& p,
                                                const platform::display::Point& cp = {});

  // The running system, from its description: "linux", "windows",
  // "iphone" or "mac os" (anything else reads "windows").
  static std::string getCurrOS();

  // A copy of the smallest rectangle of `bd` holding every pixel other than
  // fully transparent black (all four channels 0), its place written to
  // `retR`; none when there is no such pixel.
  static std::optional<platform::render::Pixels> cutEmptyImage(const platform::render::Pixels& bd,
                                                               platform::display::Rectangle* retR = nullptr);
  struct Size {
    double w = 0, h = 0;
  };
  // `bd` resized by `scale`, smoothed (whole pixels). With `fWH`, `bd` is
  // first drawn at the centre of a transparent 2·w × 2·h canvas (each half
  // cut to a whole pixel), moved by `position`. None for no bitmap.
  static std::optional<platform::render::Pixels> resizeBitmap(const platform::render::Pixels* bd, double scale,
                                                              std::optional<Size> fWH = std::nullopt,
                                                              std::optional<platform::display::Point> position =
                                                                  std::nullopt);

  // The ripple map: `w` × `h` pixels (cut to whole numbers), top to bottom
  // bands of red blending to blue and back, `wn` (cut) red-to-red periods;
  // every pixel opaque. Empty pixels when a side is below 1.
  static platform::render::Pixels getWaterBitmapData(double w, double h, double wn);
};

}  // namespace tavra
