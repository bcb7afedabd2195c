#pragma once
// Graphics: the vector drawing surface of a Canvas. A line style (width in
// units, colour, alpha) strokes the path as it is drawn (moveTo, lineTo,
// curveTo and the shape calls); a fill (a colour, or a texture placed by a
// matrix) begun by beginFill/beginTextureFill covers the outlines drawn
// until endFill under the even-odd rule, so an outline inside another cuts a
// hole. A fill is drawn under the lines drawn with it. Lines join with a
// miter (a bevel where the miter would reach more than three half-widths)
// and end flat. Everything is kept as triangles in local units.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Texture.h"
#include "platform/render/Vertex.h"

namespace platform::display {

class Graphics {
 public:
  // Triangles of one texture (null: plain colour), colours premultiplied.
  struct Mesh {
    std::vector<render::Vertex> vertices;
    std::vector<std::uint16_t> indices;
    std::shared_ptr<Texture> texture;
  };

  explicit Graphics(DisplayObject* owner = nullptr) : owner_(owner) {}
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  // A hash of what is drawn (the meshes and the open line).
  std::uint64_t hash() const;

  // Removes everything drawn; the line style goes back to none.
  void clear();
  // Lines from now on: `thickness` units wide (0 or less: no line), colour
  // 0xRRGGBB, alpha 0 to 1.
  void lineStyle(double thickness = 0, std::uint32_t rgb = 0, double alpha = 1);
  // Starts a fill (ending an open one) of one colour.
  void beginFill(std::uint32_t rgb, double alpha = 1);
  // Starts a fill with a texture; `matrix` maps the texture's units into
  // local units (null: the texture's top-left at the origin, one texel a
  // unit). With `repeat` the texture tiles the plane, else its edge pixels
  // stretch outward.
  void beginTextureFill(std::shared_ptr<Texture> texture, const std::optional<Matrix>& matrix = std::nullopt,
                        bool repeat = true);
  // Closes the open outline and draws the fill under its lines.
  void endFill();

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  // A quadratic curve through the control point (cx, cy) to (ax, ay).
  void curveTo(double cx, double cy, double ax, double ay);
  // An arc of the circle around (cx, cy) from `startAngle` to `endAngle`
  // (radians, clockwise on screen; anticlockwise the other way round),
  // joined to the pen by a line, as part of the path.
  void arc(double cx, double cy, double radius, double startAngle, double endAngle,
           bool anticlockwise = false);
  // Closed outlines, each added to the open fill and stroked.
  void drawCircle(double x, double y, double radius);
  // The ellipse inside the box x, y, width × height.
  void drawEllipse(double x, double y, double width, double height);
  void drawRect(double x, double y, double width, double height);
  // Corners of ellipseWidth × ellipseHeight (ellipseHeight < 0: the same as the width).
  void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                     double ellipseHeight = -1);
  // The closed outline through `points`.
  void drawPolygon(const std::vector<Point>& points);

  // The triangles so far (an open fill is not among them until it ends).
  const std::vector<Mesh>& meshes() const { return meshes_; }
  // The line being drawn, not yet ended by a move, a new style or a fill
  // (drawn after meshes()); empty when there is none.
  const std::vector<Mesh>& openLine() const;
  // The box around everything drawn, in local units (empty at the origin when nothing is).
  Rectangle bounds() const;
  // True when a local point lies on a drawn triangle.
  bool contains(const Point& local) const;

 private:
  struct Fill {
    bool on = false;
    std::uint32_t rgb = 0;
    double alpha = 1;
    std::shared_ptr<Texture> texture;  // the one drawn (a standalone copy of a region that repeats)
    Matrix toTexture;                  // local units to texture units
    bool repeat = true;
  };
  struct Stroke {
    std::vector<Point> points;
    double width = 0;
    std::uint32_t rgb = 0;
    double alpha = 1;
  };

  void penTo(const Point& p);
  void finishStroke();
  void emitStroke(const Stroke& s) { emitStroke(s, meshes_); }
  void emitStroke(const Stroke& s, std::vector<Mesh>& into) const;
  void emitFill();
  void closedOutline(std::vector<Point> outline);
  // Room for `vertices` more in a mesh of `texture`: the mesh to append to.
  static Mesh& meshFor(std::vector<Mesh>& into, const std::shared_ptr<Texture>& texture,
                       std::size_t vertices);
  static void addTriangles(std::vector<Mesh>& into, const std::shared_ptr<Texture>& texture,
                           const std::vector<render::Vertex>& vertices,
                           const std::vector<std::uint32_t>& indices);
  void changed() {
    bounds_.reset();
    openDirty_ = true;
    if (owner_) owner_->contentMayHaveChanged();
  }
  std::shared_ptr<Texture> repeatable(const std::shared_ptr<Texture>& texture);

  DisplayObject* owner_ = nullptr;  // the object that shows this drawing
  std::vector<Mesh> meshes_;
  double lineWidth_ = 0, lineAlpha_ = 1;
  std::uint32_t lineRgb_ = 0;
  Fill fill_;
  std::vector<std::vector<Point>> outlines_;  // of the open fill; the last one is being drawn
  std::vector<Stroke> heldStrokes_;           // drawn with the open fill, shown above it
  Stroke stroke_;                             // being drawn
  Point pen_;
  bool outlineOpen_ = false;  // lineTo extends the last outline of the fill
  bool penSet_ = false;       // moved or drawn since the last clear
  mutable std::optional<Rectangle> bounds_;
  mutable std::vector<Mesh> open_;
  mutable bool openDirty_ = true;
  // Regions of atlases copied out once so that they can repeat.
  std::map<const Texture*, std::pair<std::weak_ptr<Texture>, std::shared_ptr<Texture>>> copies_;
};

}  // namespace platform::display
