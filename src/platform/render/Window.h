#pragma once
// Window: the program's one window with its OpenGL ES 2.0 context (a desktop
// GL 3.3 core context where ES is missing). Without a display (the offscreen
// video driver) it still has a real context, drawn by Mesa's software GL.

#include <memory>
#include <string>

#include "platform/render/InputEvent.h"

namespace platform::render {

struct WindowOptions {
  // Size in points; 0 × 0: the main screen's bounds on a desktop, 1024 × 768 headless.
  int width = 0, height = 0;
  std::string title = "Labbench";
  bool vsync = true;
  // Ask for the desktop GL 3.3 core context first (tests of that path).
  bool desktopGlFirst = false;
};

class Window {
 public:
  // Opens the window, or returns null with the reason in `error`.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // True without a display (offscreen or dummy video driver).
  bool headless() const { return headless_; }
  // Size in points, and of the drawable in pixels (larger on hi-DPI screens).
  int width() const;
  int height() const;
  int drawableWidth() const;
  int drawableHeight() const;
  // True for a desktop GL 3.3 core context, false for OpenGL ES.
  bool desktopCore() const { return desktopCore_; }
  // The GL renderer and version, for the log.
  const std::string& description() const { return description_; }

  // Resizes the window (points); a Resized event follows.
  void setSize(int width, int height);
  // Shows the drawn frame (waits for vsync when on).
  void swap();
  // The next pending event of the window system; false when there is none.
  bool pollEvent(InputEvent& event);
  // Whether a quit (the window closed, SIGTERM or SIGINT) waits in the
  // queue; leaves every event where it is.
  bool quitRequested() const;
  // Starts or stops text input (the on-screen keyboard and IME).
  void setTextInput(bool on);

 private:
  Window() = default;

  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  bool headless_ = false, desktopCore_ = false;
  std::string description_;
  struct Gl;
  std::unique_ptr<Gl> gl_;
};

}  // namespace platform::render
