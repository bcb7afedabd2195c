#pragma once
// QuadBatch: many quads and images stamped into one display object and
// drawn together (force arrows, spring coils, ghost trails, glyphs). Each
// added quad keeps the place, colours, alpha and texture it had when added;
// the batch itself is emptied with reset() and filled again, typically
// every frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Matrix.h"
#include "platform/display/Texture.h"
#include "platform/render/Vertex.h"

namespace platform::display {

class Image;
class Quad;

class QuadBatch : public DisplayObject {
 public:
  static std::shared_ptr<QuadBatch> create() { return std::shared_ptr<QuadBatch>(new QuadBatch()); }

  // Adds a quad (an image: with its texture) as it would be drawn in this
  // batch's units: placed by `matrix` (null: its own transform), its alpha
  // times `alpha`.
  void addQuad(const Quad& quad, double alpha = 1, const Matrix* matrix = nullptr);
  void addImage(const Image& image, double alpha = 1, const Matrix* matrix = nullptr);
  // Adds the rectangle `local` showing `texture` (null: plain colour),
  // tinted 0xRRGGBB, alpha 0 to 1, placed by `matrix` (null: in batch units).
  void addRect(const Rectangle& local, const std::shared_ptr<Texture>& texture, std::uint32_t rgb = 0xFFFFFF,
               double alpha = 1, const Matrix* matrix = nullptr);
  // Removes every quad.
  void reset();
  int numQuads() const { return int(vertices_.size() / 4); }

  void render(Painter& painter) override;
  void dispose() override { reset(); }
  std::string className() const override { return "QuadBatch"; }
  std::uint64_t contentHash() const override;

 protected:
  QuadBatch() = default;
  Rectangle localBounds() const override;

 private:
  // Quads of one texture in a row, drawn with one call.
  struct Run {
    std::shared_ptr<Texture> texture;
    std::size_t first = 0, count = 0;  // quads
  };
  void add(const render::Vertex corners[4], const std::shared_ptr<Texture>& texture);

  std::vector<render::Vertex> vertices_;  // four corners a quad
  std::vector<std::uint16_t> indices_;    // counted from each run's first vertex
  std::vector<Run> runs_;
};

}  // namespace platform::display
