#pragma once
// ImageUtil: plain images for hit areas and markers: filled rectangles and
// polygons, and dashed lines (as images, or drawn into a canvas).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Point.h"

namespace platform::display {
class Canvas;
class DisplayObject;
class Image;
class MovieClip;
class Texture;
}  // namespace platform::display

namespace mech {

class ImageUtil {
 public:
  using Point = platform::display::Point;
  // A rectangle of that size (px) filled with `color` (0xRRGGBB), always
  // opaque: callers set the image's own alpha.
  static std::shared_ptr<platform::display::Image> getRectImage(double width, double height,
                                                                std::uint32_t color = 0xFF0000,
                                                                double alpha = 1);
  // The picture `name` of `atlas`; a clear box of width × height (px) when
  // the atlas lacks it (the look-up has logged it), so a part keeps its size.
  static std::shared_ptr<platform::display::DisplayObject> pictureOr(const std::string& atlas,
                                                                     const std::string& name, double width,
                                                                     double height);
  // A clip of the frames at `fps`; without frames (the atlas is missing, its
  // look-up has logged it) a clip of one clear 1 × 1 frame, so a part that
  // plays, stops or measures its clip still works and shows nothing.
  static std::shared_ptr<platform::display::MovieClip> clipOr(
      std::vector<std::shared_ptr<platform::display::Texture>> frames, double fps = 12);
  // The polygon through the points, closed, filled with `color` at opacity
  // `alpha` (0 or 1). Parts at negative coordinates are cut off.
  static std::shared_ptr<platform::display::Image> getPolyImage(const std::vector<Point>& points,
                                                                std::uint32_t color = 0xFF0000,
                                                                unsigned alpha = 1);
  // A dashed line from p1 to p2, 2 units wide.
  static std::shared_ptr<platform::display::Image> drawDashed(Point p1, Point p2,
                                                              std::uint32_t color = 0xFF0000,
                                                              double length = 5, double gap = 5);
  // The same dashes drawn into the canvas with the given thickness.
  static void drawDashed_ShapeEx(platform::display::Canvas& shape, Point p1, Point p2,
                                 std::uint32_t color = 0xFF0000, double thickness = 2, double length = 5,
                                 double gap = 5);
  // The dashes from p1 to p2: each starts `length` + `gap` after the last,
  // the last one ends at p2 or earlier. Empty for a length ≤ 0 or a gap < 0.
  static std::vector<std::pair<Point, Point>> dashes(Point p1, Point p2, double length = 5, double gap = 5);
};

}  // namespace mech
