#pragma once
// BatchRenderer: draws textured, coloured triangles in stage units into the
// current GL target. Triangles with the same texture (or none: plain colour
// joins any texture's run), blend mode and clip rectangle go to the GPU in
// one draw call: a draw joins the latest queued batch it fits unless a batch
// queued after that one covers part of it (so what is drawn later still
// shows above what it overlaps), which lets rows of alike items (a picture
// on a frame under a label, again and again) go in one call per kind.
// Triangles wholly outside the clip rectangle are dropped. Colours are
// premultiplied by alpha. Needs a current GL context (see Window). It also
// keeps nested stencil masks and draws into render targets as well as into
// the window.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/BlendMode.h"
#include "platform/render/GpuTexture.h"
#include "platform/render/Pixels.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Vertex.h"

namespace platform::render {

class BatchRenderer {
 public:
  // A clip rectangle in stage units.
  struct Clip {
    float x = 0, y = 0, width = 0, height = 0;
  };

  // Compiles the shaders for the current context; see ok().
  explicit BatchRenderer(bool desktopCore);
  ~BatchRenderer();
  BatchRenderer(const BatchRenderer&) = delete;
  BatchRenderer& operator=(const BatchRenderer&) = delete;

  // The renderer of the current context (the last one made), or null.
  static BatchRenderer* current();

  bool ok() const { return program_ != 0; }
  const std::string& error() const { return error_; }

  // Starts a frame on a target of pixelWidth × pixelHeight pixels that shows
  // the stage area stageWidth × stageHeight, cleared to `clearRgb` (0xRRGGBB).
  void beginFrame(int pixelWidth, int pixelHeight, float stageWidth, float stageHeight,
                  std::uint32_t clearRgb);
  // Limits drawing to a rectangle of the stage; nullopt draws everywhere.
  void setClip(const std::optional<Clip>& clip);
  // Queues triangles; `indices` index `vertices`. A null texture draws plain colour.
  void drawTriangles(const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                     std::size_t indexCount, GpuTexture* texture, BlendMode blend);
  // Queues a quad of four corners in the order top-left, top-right, bottom-left, bottom-right.
  void drawQuad(const Vertex corners[4], GpuTexture* texture, BlendMode blend);
  // Sends what is queued to the GPU.
  void flush();
  // Flushes and waits until the GPU has drawn everything (for timing).
  void finish();
  // Flushes and hands the frame to the driver, which starts drawing it now
  // rather than at the next wait (a software rasteriser's threads then draw
  // it while the caller goes on).
  void endFrame();

  // How drawFiltered() changes a picture's pixels.
  struct Filter {
    enum class Kind { ColorMatrix, Displacement };
    Kind kind = Kind::ColorMatrix;
    // ColorMatrix: rows for R, G, B, A of five numbers each (four factors of
    // the straight R, G, B, A, then an offset in 0..255).
    float matrix[20] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    // Displacement: each pixel shows the picture's point shifted by
    // (channel − 128/255) × shift, the channels (0 R, 1 G, 2 B, 3 A) read
    // from `map`, which covers mapRect (x, y, width, height); all in the
    // picture's texture coordinates. Outside the map nothing moves.
    GpuTexture* map = nullptr;
    float mapRect[4] = {0, 0, 1, 1};
    float mapUv[4] = {0, 0, 1, 1};  // the map's region of its texture
    float shift[2] = {0, 0};
    int componentX = 0, componentY = 0;
  };
  // Draws the quad (corners as for drawQuad) showing `source` through the
  // filter, times the corners' alpha; flushes first.
  void drawFiltered(const Vertex corners[4], GpuTexture* source, const Filter& filter, BlendMode blend);

  // Stencil masks, nested. What is drawn between beginMask() and endMask()
  // marks the mask (pixels of alpha below one half mark nothing, so a
  // picture masks by its opaque part) and shows nothing; after endMask()
  // drawing shows only inside every open mask. beginUnmask()/endUnmask()
  // around drawing the same mask again close the innermost one.
  void beginMask();
  void endMask();
  void beginUnmask();
  void endUnmask();
  // Masks open now.
  int maskDepth() const { return maskDepth_; }

  // Draws into `target` from now on, one stage unit a pixel, y down, until
  // popTarget(), which returns to the target before (the clip and masks of
  // each target are kept apart). False when the target cannot be made.
  // `asWindow` lays its rows as the window's (bottom row first in the
  // texture, so it samples upside down): what is drawn then covers exactly
  // the pixels it covers in the window, edges included.
  bool pushTarget(RenderTarget& target, bool asWindow = false);
  void popTarget();
  // Clears the whole current target to `argb` (0xAARRGGBB, straight alpha) and its stencil.
  void clear(std::uint32_t argb);

  // The target's pixels, top row first (premultiplied); flushes first.
  Pixels readPixels();
  // A texture of `target`'s texels as they stand, laid as in its texture,
  // that was never drawn into; null when they cannot be read. The software
  // driver finishes all drawing queued before a draw that samples a
  // render target's own texture, on every frame that draws it: a picture
  // shown frame after frame is shown from such a copy, which costs that
  // wait once. Not made again after a lost context (it shows nothing then).
  std::shared_ptr<GpuTexture> copyOf(RenderTarget& target);

  // Draw calls issued since beginFrame.
  int drawCalls() const { return drawCalls_; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  // The stage area the current target shows (a render target: its pixels).
  float stageWidth() const { return stageWidth_; }
  float stageHeight() const { return stageHeight_; }
  // True while drawing into the window, not into a render target.
  bool drawingToWindow() const { return target_ == nullptr; }

 private:
  enum class MaskPhase { None, Writing, Erasing };
  struct TargetState {
    RenderTarget* target = nullptr;
    bool asWindow = false;
    int pixelWidth = 0, pixelHeight = 0;
    float stageWidth = 1, stageHeight = 1;
    std::optional<Clip> clip;
    int maskDepth = 0;
    MaskPhase phase = MaskPhase::None;
  };
  void applyClip();
  void applyStencil();
  void applyTarget();
  void setPhase(MaskPhase phase);

  std::string error_;
  struct Program {
    unsigned name = 0;
    int uScale = -1, uTexture = -1;
    bool failed = false;
  };
  // A run of triangles drawn with one call, and the boxes (in stage units)
  // its draws cover, which later draws must not overlap to join it.
  struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    void add(const Box& o);
  };
  // A queued corner; `plain` (255) draws it in its colour alone.
  struct BatchVertex {
    Vertex corner;
    std::uint8_t plain = 0;
    std::uint8_t padding[3] = {};
  };
  struct Batch {
    GpuTexture* texture = nullptr;  // null: plain colour only so far
    BlendMode blend = BlendMode::Normal;
    std::optional<Clip> clip;
    std::vector<BatchVertex> vertices;
    std::vector<std::uint16_t> indices;
    Box bounds;
    std::vector<Box> parts;  // at most kBatchParts; more widen the last one
    bool overlaps(const Box& box) const;
    void cover(const Box& box);
  };
  // The batch a draw of vertexCount vertices joins, or a new one at the end.
  Batch& batchFor(GpuTexture* texture, BlendMode blend, std::size_t vertexCount, const Box& box);
  void submit(Batch& batch);
  void applyClipOf(const std::optional<Clip>& clip);
  void setScale(const Program& program);
  // Compiled on first use; null when the driver refuses it.
  const Program* filterProgram(Filter::Kind kind);

  Program drawProgram_, maskProgram_;  // the second marks masks
  Program colorMatrixProgram_, displacementProgram_;
  std::string vertexHeader_, fragmentHeader_;
  bool maskProgramOn_ = false;
  unsigned program_ = 0, vbo_ = 0, ibo_ = 0, vao_ = 0;
  std::shared_ptr<GpuTexture> white_;

  // Queued batches, in drawing order (the first `queued_`; the rest are
  // kept for their memory).
  std::vector<Batch> batches_;
  std::size_t queued_ = 0;
  std::optional<Clip> clip_;         // of the draws from now on
  std::optional<Clip> appliedClip_;  // the scissor GL has now
  bool clipDirty_ = true;
  int maskDepth_ = 0;
  MaskPhase phase_ = MaskPhase::None;
  bool stencilDirty_ = true;
  RenderTarget* target_ = nullptr;  // null: the window
  bool targetAsWindow_ = false;      // its rows laid as the window's
  std::vector<TargetState> targets_;

  int pixelWidth_ = 0, pixelHeight_ = 0;
  float stageWidth_ = 1, stageHeight_ = 1;
  int drawCalls_ = 0;
};

}  // namespace platform::render
