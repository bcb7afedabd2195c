/*
 * Compiles two shader sources and links them into a program with fixed attribute locations. The
 * caller puts the matching header in front of each body before linking, as nothing is added here.
 * Each failure path deletes the GL objects made so far and returns 0 with the driver's log.
 */
#include "platform/render/ShaderProgram.h"

namespace platform::render {

namespace {

// Room for the first lines of a driver's info log, which name the fault.
constexpr GLsizei kLogSize = 1024;

unsigned compile(GlApi& g, GLenum type, const std::string& source, std::string& error) {
  GLuint s = g.glCreateShader(type);
  const char* text = source.c_str();
  g.glShaderSource(s, 1, &text, nullptr);
  g.glCompileShader(s);
  GLint ok = 0;
  g.glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[kLogSize] = {};
    g.glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    g.glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

std::string ShaderProgram::vertexHeader(bool desktopCore) {
  // GLSL 3.30 core has in and out instead of attribute and varying, so macros translate the old
  // words. A varying is an output here and an input in the fragment header.
  return desktopCore ? "#version 330 core\n#define attribute in\n#define varying out\n"
                     : "#version 100\nprecision highp float;\n";
}

std::string ShaderProgram::fragmentHeader(bool desktopCore) {
  return desktopCore
             ? "#version 330 core\n#define varying in\n#define texture2D texture\nout vec4 fragColor;\n"
               "#define gl_FragColor fragColor\n"
             : "#version 100\nprecision mediump float;\n";
}

unsigned ShaderProgram::link(GlApi& g, const std::string& vertex, const std::string& fragment,
                             std::string& error) {
  unsigned vs = compile(g, GL_VERTEX_SHADER, vertex, error);
  // Skipped when the vertex shader failed, so `error` keeps that first log.
  unsigned fs = vs ? compile(g, GL_FRAGMENT_SHADER, fragment, error) : 0;
  if (!vs || !fs) {
    if (vs) g.glDeleteShader(vs);
    return 0;
  }
  unsigned p = g.glCreateProgram();
  g.glAttachShader(p, vs);
  g.glAttachShader(p, fs);
  // Locations bound by name take effect at the next link, so these calls must come before
  // glLinkProgram.
  g.glBindAttribLocation(p, 0, "aPosition");
  g.glBindAttribLocation(p, 1, "aTexCoord");
  g.glBindAttribLocation(p, 2, "aColor");
  g.glBindAttribLocation(p, 3, "aPlain");
  g.glLinkProgram(p);
  // A linked program keeps what it needs; the shaders go either way.
  g.glDeleteShader(vs);
  g.glDeleteShader(fs);
  GLint linked = 0;
  g.glGetProgramiv(p, GL_LINK_STATUS, &linked);
  if (!linked) {
    char log[kLogSize] = {};
    g.glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("program: ") + log;
    g.glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace platform::render
