/*
 * Owns a framebuffer that draws into a texture, and builds it on the first request rather than at
 * creation. The GL names are valid only in the context generation they were made in, so each use
 * compares that number with the current one and builds anew after a change.
 */
#include "platform/render/RenderTarget.h"

#include "platform/render/GlApi.h"

namespace platform::render {

namespace {
// Packed depth and stencil: the one stencil format every ES 3 and desktop
// driver takes as a framebuffer attachment (GL_DEPTH24_STENCIL8).
constexpr GLenum kDepth24Stencil8 = 0x88F0;
}  // namespace

std::shared_ptr<RenderTarget> RenderTarget::create(int width, int height) {
  if (width < 1 || height < 1) return nullptr;
  return std::shared_ptr<RenderTarget>(new RenderTarget(GpuTexture::createBlank(width, height)));
}

// Names from a lost context may already stand for other objects in the new one, so they are
// deleted only while the generation still matches.
RenderTarget::~RenderTarget() {
  GlApi* g = gl();
  if (!g || generation_ != glGeneration()) return;
  if (fbo_) g->glDeleteFramebuffers(1, &fbo_);
  if (stencil_) g->glDeleteRenderbuffers(1, &stencil_);
}

unsigned RenderTarget::framebuffer() {
  GlApi* g = gl();
  if (!g) return 0;
  if (fbo_ != 0 && generation_ == glGeneration()) return fbo_;
  fbo_ = stencil_ = 0;
  generation_ = glGeneration();
  unsigned tex = texture_->glName();
  if (tex == 0) return 0;
  // The caller's framebuffer binding is put back at the end; the scissor test stays off and the
  // clear values stay zero.
  GLint previous = 0;
  g->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  g->glGenFramebuffers(1, &fbo_);
  g->glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  g->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  g->glGenRenderbuffers(1, &stencil_);
  g->glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
  g->glRenderbufferStorage(GL_RENDERBUFFER, kDepth24Stencil8, width(), height());
  g->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stencil_);
  g->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
  if (g->glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // Without a stencil the target still draws, only masks inside it do not clip.
    g->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    g->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    g->glDeleteRenderbuffers(1, &stencil_);
    stencil_ = 0;
  }
  // Checked again, since dropping the stencil may have made it complete. After a failure fbo_ is
  // 0, so the next call tries again.
  if (g->glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    g->glDeleteFramebuffers(1, &fbo_);
    fbo_ = 0;
  } else {
    // glClear obeys the scissor rectangle, which would leave part of the new target uncleared.
    g->glDisable(GL_SCISSOR_TEST);
    g->glClearColor(0, 0, 0, 0);
    g->glClearStencil(0);
    g->glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  g->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  return fbo_;
}

}  // namespace platform::render
