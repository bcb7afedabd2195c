/*
 * Gathers triangles into batches and sends them to OpenGL in few draw calls without changing what
 * ends up on top. A draw joins a queued batch of the same blend mode, clip and texture when
 * nothing queued later covers its place; flush then submits the queue in order. Clips travel with
 * each batch, while the render target and the mask phase are shared state, so changing those
 * flushes first. A frame runs from beginFrame through draws, masks and balanced
 * pushTarget/popTarget pairs to endFrame. Filters and pixel reads flush the queue and then work
 * directly on the current target.
 */
#include "platform/render/BatchRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/GlApi.h"
#include "platform/render/ShaderProgram.h"

namespace platform::render {

namespace {

// GLSL ES 1.00 bodies; a header makes them GLSL 3.30 for desktop core contexts.
const char* kVertexBody =
    "attribute vec2 aPosition;\n"
    "attribute vec2 aTexCoord;\n"
    "attribute vec4 aColor;\n"
    "attribute float aPlain;\n"
    "uniform vec4 uScale;\n"
    "varying vec2 vTexCoord;\n"
    "varying vec4 vColor;\n"
    "varying float vPlain;\n"
    "void main() {\n"
    "  vTexCoord = aTexCoord;\n"
    "  vColor = aColor;\n"
    "  vPlain = aPlain;\n"
    "  gl_Position = vec4(aPosition * uScale.xy + uScale.zw, 0.0, 1.0);\n"
    "}\n";
// Plain-colour triangles share a batch with textured ones: they take white
// instead of the texel, exactly as sampling a white texture would give.
const char* kFragmentBody =
    "varying vec2 vTexCoord;\n"
    "varying vec4 vColor;\n"
    "varying float vPlain;\n"
    "uniform sampler2D uTexture;\n"
    "void main() {\n"
    "  vec4 t = texture2D(uTexture, vTexCoord);\n"
    "  vec4 c = (vPlain > 0.5 ? vec4(1.0) : t) * vColor;\n"
    "#ifdef LB_MASK\n"
    // A mask pixel counts where its alpha reaches one half: the opaque part
    // of a picture, with its anti-aliased rim split down the middle.
    "  if (c.a < 0.5) discard;\n"
    "#endif\n"
    "  gl_FragColor = c;\n"
    "}\n";

// Filters draw a picture of what they filter through one of these.
const char* kColorMatrixBody =
    "varying vec2 vTexCoord;\n"
    "varying vec4 vColor;\n"
    "uniform sampler2D uTexture;\n"
    "uniform mat4 uMatrix;\n"
    "uniform vec4 uOffset;\n"
    "void main() {\n"
    "  vec4 c = texture2D(uTexture, vTexCoord);\n"
    "  if (c.a > 0.0) c.rgb /= c.a;\n"  // the matrix works on straight colours
    "  c = clamp(uMatrix * c + uOffset, 0.0, 1.0);\n"
    "  c.rgb *= c.a;\n"
    "  gl_FragColor = c * vColor.a;\n"
    "}\n";
// Each pixel comes from the point shifted by (map channel - 128/255) × uShift
// (texture units); outside the map nothing moves.
const char* kDisplacementBody =
    "varying vec2 vTexCoord;\n"
    "varying vec4 vColor;\n"
    "uniform sampler2D uTexture;\n"
    "uniform sampler2D uMap;\n"
    "uniform vec4 uMapRect;\n"
    "uniform vec4 uMapUv;\n"
    "uniform vec4 uShift;\n"
    "uniform vec4 uChannelX;\n"
    "uniform vec4 uChannelY;\n"
    "void main() {\n"
    "  vec2 mp = (vTexCoord - uMapRect.xy) / uMapRect.zw;\n"
    "  vec2 d = vec2(0.0);\n"
    "  if (mp.x >= 0.0 && mp.y >= 0.0 && mp.x < 1.0 && mp.y < 1.0) {\n"
    "    vec4 m = texture2D(uMap, uMapUv.xy + mp * uMapUv.zw);\n"
    "    if (m.a > 0.0) m.rgb /= m.a;\n"
    "    d = (vec2(dot(m, uChannelX), dot(m, uChannelY)) - 128.0 / 255.0) * uShift.xy;\n"
    "  }\n"
    "  gl_FragColor = texture2D(uTexture, vTexCoord + d) * vColor.a;\n"
    "}\n";

// Indices are 16 bits wide, so one batch holds at most this many vertices.
constexpr std::size_t kMaxBatchVertices = 65535;
// How many queued batches a draw looks back through for one it may join,
// and how many boxes a batch keeps of what it covers.
constexpr std::size_t kLookBack = 32;
constexpr std::size_t kBatchParts = 24;

// Set at the end of a successful constructor and cleared by that renderer's destructor. It does
// not own the renderer.
BatchRenderer* currentRenderer = nullptr;

// The factors expect colours already multiplied by their alpha, which is why Normal takes the
// source with GL_ONE. Erase adds nothing and keeps 1 - alpha of what is there: a source alpha of
// 0.25 leaves three quarters.
void blendFunc(GlApi& g, BlendMode mode) {
  switch (mode) {
    case BlendMode::Normal:
      g.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Add:
      g.glBlendFunc(GL_ONE, GL_ONE);
      break;
    case BlendMode::Multiply:
      // Gives src × dst + dst × (1 - src alpha), so a fully transparent source leaves the
      // destination as it was.
      g.glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Screen:
      g.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
      break;
    case BlendMode::Erase:
      g.glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::None:
      g.glBlendFunc(GL_ONE, GL_ZERO);
      break;
  }
}

}  // namespace

// Needs a current GL context. On failure it returns early with error_ set and does not become the
// current renderer.
BatchRenderer::BatchRenderer(bool desktopCore) {
  GlApi* g = gl();
  if (!g) {
    error_ = "no GL context";
    return;
  }
  vertexHeader_ = ShaderProgram::vertexHeader(desktopCore);
  fragmentHeader_ = ShaderProgram::fragmentHeader(desktopCore);
  // Masks are drawn by their own program: a discard in the everyday one
  // would slow every pixel of a software rasteriser.
  for (bool mask : {false, true}) {
    Program& pr = mask ? maskProgram_ : drawProgram_;
    pr.name =
        ShaderProgram::link(*g, vertexHeader_ + kVertexBody,
                            fragmentHeader_ + (mask ? "#define LB_MASK\n" : "") + kFragmentBody, error_);
    if (!pr.name) return;
    pr.uScale = g->glGetUniformLocation(pr.name, "uScale");
    pr.uTexture = g->glGetUniformLocation(pr.name, "uTexture");
  }
  program_ = drawProgram_.name;
  if (desktopCore) {
    // A desktop core context refuses to draw without a bound vertex array object. Elsewhere none
    // is made, and submit tests vao_ before binding it.
    g->glGenVertexArrays(1, &vao_);
    g->glBindVertexArray(vao_);
  }
  g->glGenBuffers(1, &vbo_);
  g->glGenBuffers(1, &ibo_);
  // Stands in for the texture of a batch made of plain triangles alone, because the shader has a
  // sampler that needs something bound even when the plain flag ignores the texel.
  Pixels white(1, 1);
  white.rgba = {255, 255, 255, 255};
  white_ = GpuTexture::create(std::move(white));
  currentRenderer = this;
}

BatchRenderer* BatchRenderer::current() { return currentRenderer; }

BatchRenderer::~BatchRenderer() {
  // A renderer built later may have taken this place, and destroying the older one must not unset
  // it.
  if (currentRenderer == this) currentRenderer = nullptr;
  GlApi* g = gl();
  if (!g) return;
  if (vbo_) g->glDeleteBuffers(1, &vbo_);
  if (ibo_) g->glDeleteBuffers(1, &ibo_);
  if (drawProgram_.name) g->glDeleteProgram(drawProgram_.name);
  for (const Program* pr : {&maskProgram_, &colorMatrixProgram_, &displacementProgram_})
    if (pr->name) g->glDeleteProgram(pr->name);
}

// Resets the whole drawing state, even without GL. Draws still queued are dropped, and targets
// still pushed are forgotten rather than popped.
void BatchRenderer::beginFrame(int pixelWidth, int pixelHeight, float stageWidth, float stageHeight,
                               std::uint32_t clearRgb) {
  GlApi* g = gl();
  queued_ = 0;
  clip_.reset();
  clipDirty_ = true;
  maskDepth_ = 0;
  phase_ = MaskPhase::None;
  stencilDirty_ = true;
  target_ = nullptr;
  targetAsWindow_ = false;
  targets_.clear();
  drawCalls_ = 0;
  pixelWidth_ = pixelWidth;
  pixelHeight_ = pixelHeight;
  // setScale and applyClipOf divide by the stage size, so zero or a negative size becomes 1.
  stageWidth_ = stageWidth > 0 ? stageWidth : 1;
  stageHeight_ = stageHeight > 0 ? stageHeight : 1;
  if (!g || !ok()) return;
  applyTarget();
  clear(0xFF000000u | clearRgb);
}

void BatchRenderer::applyTarget() {
  GlApi* g = gl();
  g->glBindFramebuffer(GL_FRAMEBUFFER, target_ ? target_->framebuffer() : 0);
  g->glViewport(0, 0, pixelWidth_, pixelHeight_);
  g->glEnable(GL_BLEND);
  // The window shows stage y downward; a target's rows run upward in its
  // texture, so it is drawn flipped and then reads (and samples) top row first.
  for (const Program* pr : {&maskProgram_, &drawProgram_}) {
    // Uniforms belong to a program, so both programs need the new scale. The drawing program comes
    // last and stays in use, which is what maskProgramOn_ = false records below.
    g->glUseProgram(pr->name);
    setScale(*pr);
    g->glUniform1i(pr->uTexture, 0);
  }
  maskProgramOn_ = false;
  clipDirty_ = true;
  stencilDirty_ = true;
}

// Wipes colour and stencil of the current target and closes any open mask. The flush comes first
// so that earlier draws are wiped too instead of landing on the cleared picture.
void BatchRenderer::clear(std::uint32_t argb) {
  GlApi* g = gl();
  flush();
  if (!g || !ok()) return;
  float a = ((argb >> 24) & 255) / 255.0f;
  // glClear obeys the scissor box and the write masks. Left as the last clip or mask phase set
  // them, they would keep part of the target from being cleared.
  g->glDisable(GL_SCISSOR_TEST);
  g->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  g->glStencilMask(0xFF);
  // Colours are stored multiplied by alpha: 0x80FF0000 clears to red 0.502 and alpha 0.502, not to
  // red 1.
  g->glClearColor(((argb >> 16) & 255) / 255.0f * a, ((argb >> 8) & 255) / 255.0f * a,
                  (argb & 255) / 255.0f * a, a);
  g->glClearStencil(0);
  g->glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // The stencil now holds 0 throughout, so a depth other than 0 would match no pixel.
  maskDepth_ = 0;
  phase_ = MaskPhase::None;
  clipDirty_ = true;
  stencilDirty_ = true;
}

// On false nothing has changed, so popTarget must be called only after a true result. The target
// is kept by pointer and must live until then. Its units are its own pixels, and it starts with no
// clip and no mask; its content is not cleared here.
bool BatchRenderer::pushTarget(RenderTarget& target, bool asWindow) {
  GlApi* g = gl();
  if (!g || !ok() || target.framebuffer() == 0) return false;
  // The queued vertices are in the old target's units and belong there, so they go out before the
  // switch.
  flush();
  targets_.push_back({target_, targetAsWindow_, pixelWidth_, pixelHeight_, stageWidth_, stageHeight_, clip_,
                      maskDepth_, phase_});
  target_ = &target;
  targetAsWindow_ = asWindow;
  pixelWidth_ = target.width();
  pixelHeight_ = target.height();
  stageWidth_ = float(pixelWidth_);
  stageHeight_ = float(pixelHeight_);
  clip_.reset();
  maskDepth_ = 0;
  phase_ = MaskPhase::None;
  applyTarget();
  return true;
}

// Does nothing when no target is pushed. The flush still draws into the target being left; after
// that the outer size, clip and mask state come back together, since the mask depth has meaning
// only for the stencil it was counted in.
void BatchRenderer::popTarget() {
  if (targets_.empty()) return;
  flush();
  TargetState s = targets_.back();
  targets_.pop_back();
  target_ = s.target;
  targetAsWindow_ = s.asWindow;
  pixelWidth_ = s.pixelWidth;
  pixelHeight_ = s.pixelHeight;
  stageWidth_ = s.stageWidth;
  stageHeight_ = s.stageHeight;
  clip_ = s.clip;
  maskDepth_ = s.maskDepth;
  phase_ = s.phase;
  if (gl() && ok()) applyTarget();
}

// Batches do not record the phase, so those already queued must be drawn under the old one before
// it changes.
void BatchRenderer::setPhase(MaskPhase phase) {
  flush();
  phase_ = phase;
  stencilDirty_ = true;
}

// Shapes drawn from here to endMask go into the stencil instead of the picture, and later draws
// show only inside them.
void BatchRenderer::beginMask() { setPhase(MaskPhase::Writing); }

void BatchRenderer::endMask() {
  setPhase(MaskPhase::None);
  // Raised only after setPhase has flushed: the mask's shapes are tested against the old depth,
  // and what follows against the new one.
  ++maskDepth_;
}

// To close a mask, the same shapes have to be drawn again before endUnmask. Pixels they miss keep
// the higher value and would fail the test at the outer depth.
void BatchRenderer::beginUnmask() { setPhase(MaskPhase::Erasing); }

void BatchRenderer::endUnmask() {
  setPhase(MaskPhase::None);
  // Lowered after the flush, because the erasing shapes must still match the inner depth. An
  // unmatched call leaves the depth at 0.
  if (maskDepth_ > 0) --maskDepth_;
}

void BatchRenderer::applyStencil() {
  GlApi* g = gl();
  bool masking = phase_ != MaskPhase::None;
  // With colour writes off, a transparent pixel would still change the stencil. The mask program
  // discards it, so a picture masks by its shape and not by its whole quad.
  if (masking != maskProgramOn_) {
    g->glUseProgram(masking ? maskProgram_.name : drawProgram_.name);
    maskProgramOn_ = masking;
  }
  if (maskDepth_ == 0 && phase_ == MaskPhase::None) {
    g->glDisable(GL_STENCIL_TEST);
    g->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  } else {
    g->glEnable(GL_STENCIL_TEST);
    g->glStencilMask(0xFF);
    // Pixels inside every open mask hold the depth; a mask being drawn
    // raises them by one, one being closed lowers them again.
    g->glStencilFunc(GL_EQUAL, maskDepth_, 0xFF);
    // At depth 1, writing turns pixels holding 1 into 2. A second triangle over the same pixel
    // finds 2, fails the test and leaves it, so overlapping shapes count once. Erasing at depth 2
    // turns 2 back into 1 in the same way.
    GLenum op = phase_ == MaskPhase::Writing ? GL_INCR : phase_ == MaskPhase::Erasing ? GL_DECR : GL_KEEP;
    g->glStencilOp(GL_KEEP, GL_KEEP, op);
    GLboolean colour = phase_ == MaskPhase::None ? GL_TRUE : GL_FALSE;
    g->glColorMask(colour, colour, colour, colour);
  }
  stencilDirty_ = false;
}

namespace {
// Two absent clips are equal. Present ones are compared exactly, so a tiny difference merely costs
// another batch.
bool sameClip(const std::optional<BatchRenderer::Clip>& a, const std::optional<BatchRenderer::Clip>& b) {
  return a.has_value() == b.has_value() &&
         (!a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height));
}
}  // namespace

// Needs no flush, since batchFor copies the clip into each new batch.
void BatchRenderer::setClip(const std::optional<Clip>& clip) { clip_ = clip; }

void BatchRenderer::applyClip() { applyClipOf(clip_); }

// Turns a clip in stage units into a scissor box in pixels and remembers it, so that flush can
// skip repeats.
void BatchRenderer::applyClipOf(const std::optional<Clip>& clip) {
  GlApi* g = gl();
  appliedClip_ = clip;
  if (!clip) {
    g->glDisable(GL_SCISSOR_TEST);
  } else {
    float sx = pixelWidth_ / stageWidth_, sy = pixelHeight_ / stageHeight_;
    // Edges are rounded rather than the width, so that neighbouring clips meet without gap or
    // overlap. At 1.5 pixels per unit, a clip from 1 to 2 covers pixels 2 to 3 and one from 2 to 3
    // covers 3 to 5.
    int x0 = int(std::lround(clip->x * sx)), x1 = int(std::lround((clip->x + clip->width) * sx));
    int y0 = int(std::lround(clip->y * sy)), y1 = int(std::lround((clip->y + clip->height) * sy));
    x0 = std::clamp(x0, 0, pixelWidth_);
    // The lower bound x0 keeps the width from going negative, which glScissor rejects. A clip
    // wholly left of the target becomes 0 wide and hides everything.
    x1 = std::clamp(x1, x0, pixelWidth_);
    y0 = std::clamp(y0, 0, pixelHeight_);
    y1 = std::clamp(y1, y0, pixelHeight_);
    g->glEnable(GL_SCISSOR_TEST);
    // glScissor counts y from the bottom. In a window 600 pixels high, a clip from 100 to 150
    // starts at 600 - 150 = 450; a target drawn with its rows upward takes y0 as it is.
    g->glScissor(x0, target_ && !targetAsWindow_ ? y0 : pixelHeight_ - y1, x1 - x0, y1 - y0);
  }
  clipDirty_ = false;
}

// Queues the triangles by copying them, so the caller's arrays are free afterwards. Each index
// must be below vertexCount. Empty draws, and those with too many vertices for 16-bit indices, are
// skipped whole.
void BatchRenderer::drawTriangles(const Vertex* vertices, std::size_t vertexCount,
                                  const std::uint16_t* indices, std::size_t indexCount, GpuTexture* texture,
                                  BlendMode blend) {
  if (vertexCount == 0 || indexCount == 0 || vertexCount > kMaxBatchVertices) return;
  // The box tells batchFor what the draw may cover. Cutting it to the clip below keeps hidden
  // parts from blocking a join.
  Box box{vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
  for (std::size_t i = 1; i < vertexCount; ++i) {
    box.x0 = std::min(box.x0, vertices[i].x);
    box.y0 = std::min(box.y0, vertices[i].y);
    box.x1 = std::max(box.x1, vertices[i].x);
    box.y1 = std::max(box.y1, vertices[i].y);
  }
  if (clip_) {
    box.x0 = std::max(box.x0, clip_->x);
    box.y0 = std::max(box.y0, clip_->y);
    box.x1 = std::min(box.x1, clip_->x + clip_->width);
    box.y1 = std::min(box.y1, clip_->y + clip_->height);
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return;  // wholly clipped away
  }
  // A render texture that lost its content redraws itself before use.
  if (texture && texture->needsRestore()) texture->restore();
  // Chosen after the restore above, since drawing done there could change the queue.
  Batch& b = batchFor(texture, blend, vertexCount, box);
  // A batch begun by plain triangles takes the texture of the first textured draw that joins it;
  // plain draws leave the texture alone.
  if (texture) b.texture = texture;
  auto base = std::uint16_t(b.vertices.size());
  const std::uint8_t plain = texture ? 0 : 255;
  for (std::size_t i = 0; i < vertexCount; ++i) b.vertices.push_back({vertices[i], plain, {}});
  // Indices are shifted past the vertices already there: in a batch holding 4, a quad's 0, 1, 2,
  // 1, 3, 2 become 4, 5, 6, 5, 7, 6.
  for (std::size_t i = 0; i < indexCount; ++i) b.indices.push_back(std::uint16_t(base + indices[i]));
  b.cover(box);
}

void BatchRenderer::Box::add(const Box& o) {
  x0 = std::min(x0, o.x0);
  y0 = std::min(y0, o.y0);
  x1 = std::max(x1, o.x1);
  y1 = std::max(y1, o.y1);
}

// Tests the overall bounds first, then the kept boxes. Boxes may claim more than the triangles
// touch, which costs at most an extra batch and never a wrong order.
bool BatchRenderer::Batch::overlaps(const Box& box) const {
  if (!bounds.overlaps(box)) return false;
  for (const Box& p : parts)
    if (p.overlaps(box)) return true;
  return false;
}

void BatchRenderer::Batch::cover(const Box& box) {
  if (parts.empty())
    bounds = box;
  else
    bounds.add(box);
  // A box next to the last one widens it when that covers no more than the
  // two did (a row of alike draws); past the limit the last one widens anyway.
  if (!parts.empty()) {
    Box& last = parts.back();
    Box both = last;
    both.add(box);
    // Two 10 × 10 boxes side by side give 200 against 200 and merge. With a gap of 10 between them
    // it is 300 against 200, so the second is kept apart and the gap stays free for other draws.
    // The 1% allows for rounding.
    float area = (both.x1 - both.x0) * (both.y1 - both.y0);
    float apart = (last.x1 - last.x0) * (last.y1 - last.y0) + (box.x1 - box.x0) * (box.y1 - box.y0);
    if (area <= apart * 1.01f || parts.size() >= kBatchParts) {
      last = both;
      return;
    }
  }
  parts.push_back(box);
}

BatchRenderer::Batch& BatchRenderer::batchFor(GpuTexture* texture, BlendMode blend, std::size_t vertexCount,
                                              const Box& box) {
  // The latest batch this draw may join: one of its state, with room, that
  // no batch queued after it overlaps where the draw lands.
  for (std::size_t back = 0; back < kLookBack && back < queued_; ++back) {
    Batch& b = batches_[queued_ - 1 - back];
    bool fits = b.blend == blend && sameClip(b.clip, clip_) &&
                (!texture || !b.texture || b.texture == texture) &&
                b.vertices.size() + vertexCount <= kMaxBatchVertices;
    // Tested before the overlap: covering the batch being joined is harmless, as its triangles are
    // drawn in the order they were added.
    if (fits) return b;
    // Joining anything older would draw this below b, where it belongs on top.
    if (b.overlaps(box)) break;
  }
  // Batches past queued_ are leftovers of earlier flushes and are reused with their vectors'
  // storage. Their bounds need no reset, because cover overwrites them while parts is empty.
  if (queued_ == batches_.size()) batches_.emplace_back();
  Batch& b = batches_[queued_++];
  b.texture = nullptr;
  b.blend = blend;
  b.clip = clip_;
  b.vertices.clear();
  b.indices.clear();
  b.parts.clear();
  return b;
}

// Corners go row by row, not round the outline: 1 and 2 are the ends of the diagonal that both
// triangles share.
void BatchRenderer::drawQuad(const Vertex corners[4], GpuTexture* texture, BlendMode blend) {
  static const std::uint16_t kQuad[6] = {0, 1, 2, 1, 3, 2};
  drawTriangles(corners, 4, kQuad, 6, texture, blend);
}

// Submits the queue from oldest to newest. Without a usable GL context the queue is emptied
// undrawn, so it cannot grow.
void BatchRenderer::flush() {
  GlApi* g = gl();
  if (queued_ == 0 || !g || !ok()) {
    queued_ = 0;
    return;
  }
  // Once is enough for the whole queue, since a phase change flushes before it takes effect.
  if (stencilDirty_) applyStencil();
  for (std::size_t i = 0; i < queued_; ++i) {
    Batch& b = batches_[i];
    if (b.indices.empty()) continue;
    // clipDirty_ forces this even for an equal clip: clear switches the scissor test off, and a
    // new target changes the pixel size and possibly the direction of y.
    if (clipDirty_ || !sameClip(b.clip, appliedClip_)) {
      applyClipOf(b.clip);
      clipDirty_ = false;
    }
    submit(b);
  }
  queued_ = 0;
}

// Uploads and draws one batch with whatever program, clip and stencil state are set; the callers
// must have applied those.
void BatchRenderer::submit(Batch& b) {
  GlApi* g = gl();
  g->glActiveTexture(GL_TEXTURE0);
  g->glBindTexture(GL_TEXTURE_2D, (b.texture ? b.texture : white_.get())->glName());
  blendFunc(*g, b.blend);
  if (vao_) g->glBindVertexArray(vao_);
  g->glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // glBufferData replaces the storage on each call, so the driver need not wait for an earlier
  // draw that still reads the old data.
  g->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.vertices.size() * sizeof(BatchVertex)),
                  b.vertices.data(), GL_STREAM_DRAW);
  g->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  g->glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(b.indices.size() * sizeof(std::uint16_t)),
                  b.indices.data(), GL_STREAM_DRAW);
  // Locations 0 to 3 carry position, texture coordinates, colour and the plain flag, so the linked
  // programs must have their attributes at these numbers.
  g->glEnableVertexAttribArray(0);
  g->glEnableVertexAttribArray(1);
  g->glEnableVertexAttribArray(2);
  g->glEnableVertexAttribArray(3);
  constexpr GLsizei stride = sizeof(BatchVertex);
  g->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(BatchVertex, corner) + offsetof(Vertex, x)));
  g->glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(BatchVertex, corner) + offsetof(Vertex, u)));
  // Normalised bytes reach the shader as 0 to 1. The plain flag below works alike: 255 arrives as
  // 1.0 and passes the shader's 0.5 test.
  g->glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<void*>(offsetof(BatchVertex, corner) + offsetof(Vertex, r)));
  g->glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<void*>(offsetof(BatchVertex, plain)));
  g->glDrawElements(GL_TRIANGLES, GLsizei(b.indices.size()), GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
}

// Links a filter's program at its first use. A failure is remembered, so it is not tried again at
// each draw, and the caller gets nullptr.
const BatchRenderer::Program* BatchRenderer::filterProgram(Filter::Kind kind) {
  Program& pr = kind == Filter::Kind::ColorMatrix ? colorMatrixProgram_ : displacementProgram_;
  if (pr.name || pr.failed) return pr.name ? &pr : nullptr;
  GlApi* g = gl();
  std::string error;
  pr.name = ShaderProgram::link(
      *g, vertexHeader_ + kVertexBody,
      fragmentHeader_ + (kind == Filter::Kind::ColorMatrix ? kColorMatrixBody : kDisplacementBody), error);
  if (!pr.name) {
    pr.failed = true;
    error_ = error;
    return nullptr;
  }
  pr.uScale = g->glGetUniformLocation(pr.name, "uScale");
  pr.uTexture = g->glGetUniformLocation(pr.name, "uTexture");
  return &pr;
}

// Draws at once instead of queueing, because the filter needs its own program and uniforms. The
// flush keeps earlier draws underneath.
void BatchRenderer::drawFiltered(const Vertex corners[4], GpuTexture* source, const Filter& f,
                                 BlendMode blend) {
  flush();
  GlApi* g = gl();
  if (!g || !ok() || !source) return;
  const Program* pr = filterProgram(f.kind);
  if (!pr) {
    drawQuad(corners, source, blend);  // unfiltered rather than nothing
    return;
  }
  // flush applies the clips of queued batches, and nothing at all when the queue is empty, so the
  // current state is brought up to date here. applyStencil may switch programs and therefore has
  // to come before the filter's glUseProgram.
  if (clipDirty_ || !sameClip(clip_, appliedClip_)) applyClip();
  if (stencilDirty_) applyStencil();
  // Both texture names are fetched before the filter's state is set, so GL work done in fetching
  // them cannot disturb it.
  source->glName();
  unsigned map = f.map ? f.map->glName() : 0;
  g->glUseProgram(pr->name);
  setScale(*pr);
  g->glUniform1i(pr->uTexture, 0);
  if (f.kind == Filter::Kind::ColorMatrix) {
    // Rows of the 4 × 5 matrix (offsets in 0..255) as a column-major mat4 and an offset.
    float m[16];
    // Row 1, column 2 moves from matrix[7] to m[9]. The swap is done here because OpenGL ES 2 does
    // not let glUniformMatrix4fv transpose.
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) m[col * 4 + row] = f.matrix[row * 5 + col];
    g->glUniformMatrix4fv(g->glGetUniformLocation(pr->name, "uMatrix"), 1, GL_FALSE, m);
    // Each row's fifth value is its offset, scaled to the shader's 0 to 1 range: 51 becomes 0.2.
    g->glUniform4f(g->glGetUniformLocation(pr->name, "uOffset"), f.matrix[4] / 255, f.matrix[9] / 255,
                   f.matrix[14] / 255, f.matrix[19] / 255);
  } else {
    // The map sits on unit 1, since submit binds the source to unit 0.
    g->glActiveTexture(GL_TEXTURE1);
    g->glBindTexture(GL_TEXTURE_2D, map);
    g->glUniform1i(g->glGetUniformLocation(pr->name, "uMap"), 1);
    g->glUniform4f(g->glGetUniformLocation(pr->name, "uMapRect"), f.mapRect[0], f.mapRect[1], f.mapRect[2],
                   f.mapRect[3]);
    g->glUniform4f(g->glGetUniformLocation(pr->name, "uMapUv"), f.mapUv[0], f.mapUv[1], f.mapUv[2],
                   f.mapUv[3]);
    g->glUniform4f(g->glGetUniformLocation(pr->name, "uShift"), f.shift[0], f.shift[1], 0, 0);
    float cx[4] = {0, 0, 0, 0}, cy[4] = {0, 0, 0, 0};
    // A single 1 makes the shader's dot product pick one channel: component 2 gives (0, 0, 1, 0),
    // which is blue. The & 3 keeps the index inside the array.
    cx[f.componentX & 3] = 1;
    cy[f.componentY & 3] = 1;
    g->glUniform4f(g->glGetUniformLocation(pr->name, "uChannelX"), cx[0], cx[1], cx[2], cx[3]);
    g->glUniform4f(g->glGetUniformLocation(pr->name, "uChannelY"), cy[0], cy[1], cy[2], cy[3]);
  }
  static const std::uint16_t kQuad[6] = {0, 1, 2, 1, 3, 2};
  Batch quad;
  for (int i = 0; i < 4; ++i) quad.vertices.push_back({corners[i], 0, {}});
  quad.indices.assign(kQuad, kQuad + 6);
  quad.texture = source;
  quad.blend = blend;
  submit(quad);
  g->glActiveTexture(GL_TEXTURE0);
  // applyStencil switches programs only when maskProgramOn_ changes, so the program that flag
  // stands for must be back in use, or later batches would run through the filter.
  g->glUseProgram(maskProgramOn_ ? maskProgram_.name : drawProgram_.name);
}

// The program must already be in use. On a stage 800 wide, x = 200 maps to 200 × 2 / 800 - 1 =
// -0.5. For the window, y = 0 maps to +1, the top; for a target it maps to -1, the first row of
// its texture.
void BatchRenderer::setScale(const Program& pr) {
  GlApi* g = gl();
  if (target_ && !targetAsWindow_)
    g->glUniform4f(pr.uScale, 2.0f / stageWidth_, 2.0f / stageHeight_, -1.0f, -1.0f);
  else
    g->glUniform4f(pr.uScale, 2.0f / stageWidth_, -2.0f / stageHeight_, -1.0f, 1.0f);
}

// Blocks until the GPU has carried out all commands, unlike endFrame, which only gets them
// started.
void BatchRenderer::finish() {
  flush();
  if (GlApi* g = gl()) g->glFinish();
}

void BatchRenderer::endFrame() {
  flush();
  if (GlApi* g = gl()) g->glFlush();
}

// Copies through main memory: the target is pushed so that readPixels reads it, then popped before
// the result is checked, which keeps the target stack balanced when the read is empty. Returns
// nullptr if the target cannot be pushed or has no pixels.
std::shared_ptr<GpuTexture> BatchRenderer::copyOf(RenderTarget& target) {
  if (!pushTarget(target, false)) return nullptr;
  Pixels texels = readPixels();
  popTarget();
  if (texels.empty()) return nullptr;
  auto copy = GpuTexture::create(std::move(texels), [] { return Pixels(); });
  copy->setSmoothing(target.texture()->smoothing());
  return copy;
}

// Returns the current target with the top row first, including draws queued until now. The colours
// stay multiplied by alpha, as they were blended.
Pixels BatchRenderer::readPixels() {
  flush();
  Pixels p(pixelWidth_, pixelHeight_);
  p.premultiplied = true;
  GlApi* g = gl();
  if (!g || p.empty()) return p;
  std::vector<std::uint8_t> raw(p.rgba.size());
  g->glPixelStorei(GL_PACK_ALIGNMENT, 1);
  g->glReadPixels(0, 0, pixelWidth_, pixelHeight_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  std::size_t row = std::size_t(pixelWidth_) * 4;
  // Such a target was drawn with stage y = 0 in its first row, so the rows already come top first.
  if (target_ && !targetAsWindow_) {
    p.rgba = std::move(raw);
    return p;
  }
  // glReadPixels starts at the bottom row of the window: with a height of 3, row 0 of the result
  // is taken from raw row 2.
  for (int y = 0; y < pixelHeight_; ++y)
    std::memcpy(&p.rgba[std::size_t(y) * row], &raw[std::size_t(pixelHeight_ - 1 - y) * row], row);
  return p;
}

}  // namespace platform::render
