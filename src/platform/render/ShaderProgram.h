#pragma once
// ShaderProgram: a GL program from two GLSL ES 1.00 bodies, for the batch
// renderer and the render benchmark's plain draw. The headers make the
// bodies compile on GL ES 2 and on a desktop core context (GLSL 3.30).

#include <string>

#include "platform/render/GlApi.h"

namespace platform::render {

class ShaderProgram {
 public:
  // Put in front of a vertex or a fragment body.
  static std::string vertexHeader(bool desktopCore);
  static std::string fragmentHeader(bool desktopCore);

  // The program linked from the two sources, with aPosition, aTexCoord and
  // aColor at attributes 0, 1 and 2 (the layout of Vertex), and the batch
  // renderer's plain-colour flag aPlain at 3. 0 when a shader
  // does not compile or the program does not link, with the info log in
  // `error` ("shader: …" or "program: …"); nothing is left behind then.
  static unsigned link(GlApi& g, const std::string& vertex, const std::string& fragment, std::string& error);
};

}  // namespace platform::render
