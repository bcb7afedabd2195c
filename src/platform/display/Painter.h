#pragma once
// Painter: walks the display tree's drawing state (transform to the stage,
// alpha, blend mode, clip rectangle) as a stack and hands finished
// triangles, in stage units, to the batch renderer. It draws a child with
// its transform, alpha, blend mode, clip rectangle and mask.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"
#include "platform/render/BatchRenderer.h"
#include "platform/render/BlendMode.h"
#include "platform/render/GpuTexture.h"
#include "platform/render/Vertex.h"

namespace platform::display {

class DisplayObject;

class Painter {
 public:
  explicit Painter(render::BatchRenderer& renderer) : renderer_(&renderer) {}

  // Starts from the stage's own space: identity, alpha 1, normal blending, no clip.
  void begin();
  void push();
  void pop();
  // Enters a child's space: its matrix, alpha and blend mode (null keeps the current one).
  void transform(const Matrix& local, double alpha, std::optional<render::BlendMode> blend);
  // Clips to a rectangle in the current local space (its box on the stage).
  void clip(const Rectangle& local);

  const Matrix& matrix() const { return state_.matrix; }
  double alpha() const { return state_.alpha; }
  render::BlendMode blend() const { return state_.blend; }

  // Draws a rectangle in local units showing the uv rectangle of `texture`
  // (null: plain colour). Corners top-left, top-right, bottom-left,
  // bottom-right; colours 0xRRGGBB, alphas 0 to 1 (times the current alpha).
  void drawRect(const Rectangle& local, const Rectangle& uv, const std::uint32_t colors[4],
                const double alphas[4], render::GpuTexture* texture);

  // Draws triangles given in local units; vertex colours are premultiplied
  // and multiplied here by the current alpha.
  void drawTriangles(const render::Vertex* local, std::size_t vertexCount, const std::uint16_t* indices,
                     std::size_t indexCount, render::GpuTexture* texture);

  // Draws `child` (skipped when invisible, transparent or scaled to nothing)
  // entering its space through `local` (null: its own transform), with its
  // alpha, blend mode, clip rectangle and mask.
  void drawChild(DisplayObject& child, const Matrix* local = nullptr);

  render::BatchRenderer& renderer() { return *renderer_; }

 private:
  struct State {
    Matrix matrix;
    double alpha = 1;
    render::BlendMode blend = render::BlendMode::Normal;
    std::optional<Rectangle> clip;  // on the stage
  };
  // Draws a mask's shape into the stencil (or takes it out again).
  void drawMask(DisplayObject& mask, bool open);

  render::BatchRenderer* renderer_;
  State state_;
  std::vector<render::Vertex> scratch_;
  std::vector<State> stack_;
};

}  // namespace platform::display
