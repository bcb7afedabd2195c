#pragma once
// RenderTexture: a texture that display objects are drawn into, one unit a
// pixel, and that images then show like any other. Drawing needs the
// renderer of the open window (it may happen at any time, not only while a
// frame is drawn). Its content lives only on the GPU: when the GL context
// is lost it comes back transparent; give it a redraw callback to draw it
// again before it is next shown (contentLost() tells the owner otherwise).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/display/Matrix.h"
#include "platform/display/Texture.h"
#include "platform/render/BlendMode.h"
#include "platform/render/Pixels.h"
#include "platform/render/RenderTarget.h"

namespace platform::display {

class DisplayObject;
class Stage;

class RenderTexture : public Texture {
 public:
  // A transparent texture of width × height pixels (whole numbers, at least
  // 1); null when the size is not. Not persistent: cleared before every draw.
  static std::shared_ptr<RenderTexture> create(int width, int height, bool persistent = true);
  ~RenderTexture() override;

  // Draws `object` with its alpha, blend mode, clip and mask, placed by
  // `matrix` from its units to the texture's pixels (null: its own
  // transform), times `alpha`. False without a renderer.
  bool draw(DisplayObject& object, const std::optional<Matrix>& matrix = std::nullopt, double alpha = 1,
            std::optional<render::BlendMode> blend = std::nullopt);
  // Fills the whole texture with 0xAARRGGBB (0: transparent).
  void clear(std::uint32_t argb = 0);
  // The pixels, top row first, straight alpha; empty without a renderer.
  render::Pixels readPixels();

  bool persistent() const { return persistent_; }
  // True when the GL context changed since the content was last drawn.
  bool contentLost() const;
  // Called with the texture (already cleared) to draw its content again in a new context.
  void setRedraw(std::function<void(RenderTexture&)> redraw);

  // A picture of the stage as shown, scaled by `scale`: floor(stage width ×
  // scale) × floor(stage height × scale) pixels, `rgb` (0xRRGGBB, opaque)
  // where nothing is drawn; straight alpha. Empty without a renderer.
  static render::Pixels snapshot(Stage& stage, double scale, std::uint32_t rgb = 0xFFFFFF);

 private:
  RenderTexture(std::shared_ptr<render::RenderTarget> target, bool persistent);
  std::shared_ptr<render::RenderTarget> target_;
  bool persistent_;
  unsigned drawnGeneration_ = 0;
  std::function<void(RenderTexture&)> redraw_;
};

}  // namespace platform::display
