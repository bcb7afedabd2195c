/*
 * Keeps the process-wide pointer to the GL call table and the count that tells contexts apart.
 * load() fills a table from the header's name lists, and setGl() makes a table current.
 */
#include "platform/render/GlApi.h"

namespace platform::render {

namespace {
GlApi* current = nullptr;
unsigned generation = 0;
}  // namespace

GlApi* gl() { return current; }
void setGl(GlApi* api) {
  // Null leaves the count alone, but the same table set again after null counts as new.
  if (api && api != current) ++generation;
  current = api;
}
unsigned glGeneration() { return generation; }

bool GlApi::load(void* (*getProc)(const char*), bool desktopCore) {
  bool ok = true;
#define LB_GL_LOAD(name)                                      \
  name = reinterpret_cast<decltype(&::name)>(getProc(#name)); \
  ok = ok && name != nullptr;
  LB_GL_FUNCTIONS(LB_GL_LOAD)
  LB_GL_FUNCTIONS_2(LB_GL_LOAD)
#undef LB_GL_LOAD
  if (desktopCore) {
    glGenVertexArrays = reinterpret_cast<void (*)(GLsizei, GLuint*)>(getProc("glGenVertexArrays"));
    glBindVertexArray = reinterpret_cast<void (*)(GLuint)>(getProc("glBindVertexArray"));
    ok = ok && glGenVertexArrays && glBindVertexArray;
  }
  return ok;
}

}  // namespace platform::render
