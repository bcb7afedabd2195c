// Building a GL program: a shader that does not compile and a program that
// does not link both give no program and the driver's log.

#include <gtest/gtest.h>

#include "platform/render/ShaderProgram.h"
#include "platform/render/Window.h"

namespace platform::render {
namespace {

const char* kVertex =
    "attribute vec2 aPosition;\n"
    "void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
const char* kFragment = "void main() { gl_FragColor = vec4(1.0); }\n";
// Compiles, but a program needs a main in every stage.
const char* kNoMain = "void helper() { gl_FragColor = vec4(1.0); }\n";
const char* kBroken = "void main() { this is not GLSL; }\n";

// Runs on OpenGL ES 2 and on the desktop GL 3.3 core fallback.
class ShaderProgramTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    WindowOptions o;
    o.width = 16;
    o.height = 16;
    o.vsync = false;
    o.desktopGlFirst = GetParam();
    std::string error;
    window = Window::open(o, &error);
    ASSERT_TRUE(window) << error;
    ASSERT_TRUE(gl());
  }
  unsigned link(const char* vertex, const char* fragment, std::string& error) {
    const bool core = window->desktopCore();
    return ShaderProgram::link(*gl(), ShaderProgram::vertexHeader(core) + vertex,
                               ShaderProgram::fragmentHeader(core) + fragment, error);
  }

  std::unique_ptr<Window> window;
};

TEST_P(ShaderProgramTest, FailuresGiveNoProgramAndTheLog) {
  struct Case {
    const char* name;
    const char *vertex, *fragment;
    const char* errorStart;  // null: links
  };
  const Case cases[] = {
      {"both compile and link", kVertex, kFragment, nullptr},
      {"the vertex shader does not compile", kBroken, kFragment, "shader: "},
      {"the fragment shader does not compile", kVertex, kBroken, "shader: "},
      {"the program does not link", kVertex, kNoMain, "program: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    unsigned program = link(c.vertex, c.fragment, error);
    if (!c.errorStart) {
      EXPECT_NE(program, 0u);
      EXPECT_EQ(error, "");
      gl()->glDeleteProgram(program);
      continue;
    }
    EXPECT_EQ(program, 0u);
    EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
  }
  EXPECT_EQ(gl()->glGetError(), GLenum(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Contexts, ShaderProgramTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DesktopCore" : "Es2"; });

}  // namespace
}  // namespace platform::render
