#include "platform/render/GlApi.h"

namespace platform::render {

namespace {
GlApi* current = nullptr;
}

GlApi* gl() { return current; }
void setGl(GlApi* api) { current = api; }

bool GlApi::load(void* (*getProc)(const char*), bool desktopCore) {
  bool ok = true;
#define LB_GL_LOAD(name)                                      \
  name = reinterpret_cast<decltype(&::name)>(getProc(#name)); \
  ok = ok && name != nullptr;
  LB_GL_FUNCTIONS(LB_GL_LOAD)
#undef LB_GL_LOAD
  if (desktopCore) {
    glGenVertexArrays = reinterpret_cast<void (*)(GLsizei, GLuint*)>(getProc("glGenVertexArrays"));
    glBindVertexArray = reinterpret_cast<void (*)(GLuint)>(getProc("glBindVertexArray"));
    ok = ok && glGenVertexArrays && glBindVertexArray;
  }
  return ok;
}

}  // namespace platform::render
