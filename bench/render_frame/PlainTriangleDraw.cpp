/*
 * Draws a frame of textured, coloured triangles with one draw call per run and no batching by
 * texture. The constructor links one shader program and makes the vertex buffer and a white
 * texture; if there is no context or linking fails, it stops early with the reason in error_. Each
 * drawFrame then resets the GL state it depends on, uploads the vertices of all runs as one block
 * and draws the runs in order, so later ones cover earlier ones.
 */
#include "PlainTriangleDraw.h"

#include "platform/render/GlApi.h"
#include "platform/render/ShaderProgram.h"

namespace platform::render {

namespace {

const char* kVertex =
    "attribute vec2 aPosition;\n"
    "attribute vec2 aTexCoord;\n"
    "attribute vec4 aColor;\n"
    "uniform vec4 uScale;\n"
    "varying vec2 vTexCoord;\n"
    "varying vec4 vColor;\n"
    "void main() {\n"
    "  vTexCoord = aTexCoord;\n"
    "  vColor = aColor;\n"
    "  gl_Position = vec4(aPosition * uScale.xy + uScale.zw, 0.0, 1.0);\n"
    "}\n";
const char* kFragment =
    "varying vec2 vTexCoord;\n"
    "varying vec4 vColor;\n"
    "uniform sampler2D uTexture;\n"
    "void main() {\n"
    "  gl_FragColor = texture2D(uTexture, vTexCoord) * vColor;\n"
    "}\n";

}  // namespace

PlainTriangleDraw::PlainTriangleDraw(bool desktopCore) {
  GlApi* g = gl();
  if (!g) {
    error_ = "no GL context";
    return;
  }
  program_ = ShaderProgram::link(*g, ShaderProgram::vertexHeader(desktopCore) + kVertex,
                                 ShaderProgram::fragmentHeader(desktopCore) + kFragment, error_);
  if (!program_) return;
  uScale_ = g->glGetUniformLocation(program_, "uScale");
  if (desktopCore) g->glGenVertexArrays(1, &vao_);
  g->glGenBuffers(1, &vbo_);
  // A run without a texture samples this single white texel, so the shader's product leaves its
  // vertex colour unchanged.
  const unsigned char white[4] = {255, 255, 255, 255};
  g->glGenTextures(1, &white_);
  g->glBindTexture(GL_TEXTURE_2D, white_);
  g->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter needs mipmaps; with only level 0 the texture would be incomplete.
  g->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  g->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

PlainTriangleDraw::~PlainTriangleDraw() {
  GlApi* g = gl();
  if (!g) return;
  if (vbo_) g->glDeleteBuffers(1, &vbo_);
  if (white_) g->glDeleteTextures(1, &white_);
  if (program_) g->glDeleteProgram(program_);
}

void PlainTriangleDraw::drawFrame(const std::vector<Run>& runs, int pixelWidth, int pixelHeight,
                                  float stageWidth, float stageHeight) {
  GlApi* g = gl();
  if (!g || !ok()) return;
  g->glBindFramebuffer(GL_FRAMEBUFFER, 0);
  g->glViewport(0, 0, pixelWidth, pixelHeight);
  // Scissor and colour mask also limit glClear, so both are reset before it.
  g->glDisable(GL_SCISSOR_TEST);
  g->glDisable(GL_STENCIL_TEST);
  g->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  g->glClearColor(0, 0, 0, 1);
  g->glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  g->glEnable(GL_BLEND);
  // Expects colours already multiplied by their alpha.
  g->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  g->glUseProgram(program_);
  // Maps stage units to clip space with y pointing down: on a stage 800 wide, x = 400 gives 400 *
  // 2/800 - 1 = 0, and y = 0 gives 1, the top edge.
  g->glUniform4f(uScale_, 2.0f / stageWidth, -2.0f / stageHeight, -1.0f, 1.0f);
  all_.clear();
  for (auto& r : runs) all_.insert(all_.end(), r.triangles.begin(), r.triangles.end());
  if (vao_) g->glBindVertexArray(vao_);
  g->glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  g->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(all_.size() * sizeof(Vertex)), all_.data(), GL_STREAM_DRAW);
  for (int i = 0; i < 3; ++i) g->glEnableVertexAttribArray(GLuint(i));
  // The pointers are byte offsets into the bound vbo_, so it must be bound first.
  g->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                           reinterpret_cast<void*>(offsetof(Vertex, x)));
  g->glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                           reinterpret_cast<void*>(offsetof(Vertex, u)));
  g->glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                           reinterpret_cast<void*>(offsetof(Vertex, r)));
  g->glActiveTexture(GL_TEXTURE0);
  GLint first = 0;
  for (auto& r : runs) {
    g->glBindTexture(GL_TEXTURE_2D, r.texture ? r.texture->glName() : white_);
    g->glDrawArrays(GL_TRIANGLES, first, GLsizei(r.triangles.size()));
    // Runs of 6 and 3 vertices start at 0 and 6.
    first += GLint(r.triangles.size());
  }
  // Waits for the GL to finish, so time measured around the call includes the drawing.
  g->glFinish();
}

}  // namespace platform::render
