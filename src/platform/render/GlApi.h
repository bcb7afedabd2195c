#pragma once
// GlApi: the OpenGL ES 2.0 entry points the renderer uses, loaded from the
// current context at start. The same table serves a desktop GL 3.3 core
// context, which also needs the vertex-array object calls. Only the render
// library and the render benchmark's plain GL draw include this header.

#include <GLES2/gl2.h>

namespace platform::render {

struct GlApi {
#define LB_GL_FUNCTIONS(X)                                                                                \
  X(glActiveTexture)                                                                                      \
  X(glAttachShader)                                                                                       \
  X(glBindAttribLocation)                                                                                 \
  X(glBindBuffer)                                                                                         \
  X(glBindFramebuffer) X(glBindTexture) X(glBlendFunc) X(glBufferData) X(glClear) X(glClearColor)         \
      X(glCompileShader) X(glCreateProgram) X(glCreateShader) X(glDeleteBuffers) X(glDeleteProgram)       \
          X(glDeleteShader) X(glDeleteTextures) X(glDisable) X(glDrawElements) X(glEnable)                \
              X(glEnableVertexAttribArray) X(glFinish) X(glGenBuffers) X(glGenTextures) X(glGetError)     \
                  X(glGetIntegerv) X(glGetProgramInfoLog) X(glGetProgramiv) X(glGetShaderInfoLog)         \
                      X(glGetShaderiv) X(glGetString) X(glGetUniformLocation) X(glLinkProgram)            \
                          X(glPixelStorei) X(glReadPixels) X(glScissor) X(glShaderSource) X(glTexImage2D) \
                              X(glTexParameteri) X(glUniform1i) X(glUniform4f) X(glUseProgram)            \
                                  X(glVertexAttribPointer) X(glViewport) X(glGenerateMipmap)
// Stencil masks and render targets.
#define LB_GL_FUNCTIONS_2(X)                                                                              \
  X(glStencilFunc)                                                                                        \
  X(glStencilOp)                                                                                          \
  X(glStencilMask) X(glColorMask) X(glClearStencil) X(glUniform1f) X(glGenFramebuffers)                   \
      X(glDeleteFramebuffers) X(glFramebufferTexture2D) X(glCheckFramebufferStatus) X(glGenRenderbuffers) \
          X(glDeleteRenderbuffers) X(glBindRenderbuffer) X(glRenderbufferStorage)                         \
              X(glFramebufferRenderbuffer) X(glDrawArrays) X(glUniformMatrix4fv) X(glFlush)
#define LB_GL_MEMBER(name) decltype(&::name) name = nullptr;
  LB_GL_FUNCTIONS(LB_GL_MEMBER)
  LB_GL_FUNCTIONS_2(LB_GL_MEMBER)
#undef LB_GL_MEMBER

  // Desktop core profiles draw nothing without a bound vertex-array object.
  void (*glGenVertexArrays)(GLsizei, GLuint*) = nullptr;
  void (*glBindVertexArray)(GLuint) = nullptr;

  // Fills the table through `getProc` (SDL_GL_GetProcAddress); false when an
  // entry point is missing.
  bool load(void* (*getProc)(const char*), bool desktopCore);
};

// The table of the current context; null while no context exists, so that
// textures released after the window closed do not call into a dead context.
GlApi* gl();
void setGl(GlApi* api);
// Grows by one with every context made current by setGl: GL names made in
// an earlier generation belong to a context that is gone.
unsigned glGeneration();

}  // namespace platform::render
