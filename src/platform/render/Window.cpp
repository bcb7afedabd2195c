/*
 * Opens one SDL window with an OpenGL context and turns SDL's event queue into InputEvent values.
 * open() starts SDL video, tries one kind of context and then the other, loads the GL entry points
 * into a table the window owns and publishes that table through setGl(), then sets the picture
 * size limit and the swap interval. After that, pollEvent() is called until it returns false, and
 * swap() shows what was drawn. Mouse and finger positions are in window points, while the drawable
 * sizes are in pixels.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <cstring>

#include "platform/core/PictureHeader.h"
#include "platform/render/GlApi.h"
#include "platform/render/KeyCodes.h"

namespace platform::render {

// Window.h only declares this type, which keeps GlApi.h out of it. ~Window() has to stay in this
// file, where the type is complete and unique_ptr can delete it.
struct Window::Gl {
  GlApi api;
};

namespace {

SDL_Window* sdl(void* w) { return static_cast<SDL_Window*>(w); }

// Headless runs get a fixed size, so that their frames are reproducible.
constexpr int kHeadlessWidth = 1024, kHeadlessHeight = 768;

// Makes a window and a context of one kind, or returns false with window null. A failed context
// takes its window down too, because the other kind needs different GL attributes and these are
// fixed when a window is created.
bool tryContext(SDL_Window*& window, SDL_GLContext& context, const WindowOptions& o, int x, int y, int w,
                int h, bool es) {
  // Clears what an earlier attempt set. The attributes have to be in place before
  // SDL_CreateWindow, which chooses the pixel format from them.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  if (es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  window = SDL_CreateWindow(o.title.c_str(), x, y, w, h,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return false;
  context = SDL_GL_CreateContext(window);
  if (context) return true;
  SDL_DestroyWindow(window);
  window = nullptr;
  return false;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* error) {
  // Touches stay touches and the mouse stays the mouse: the display tree
  // makes touches of both itself, once each.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> win(new Window());
  const char* driver = SDL_GetCurrentVideoDriver();
  win->headless_ = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);

  // A positive size opens centred. If either side is zero or less, both are replaced: 800 × 0 on a
  // desktop takes the first display's whole bounds, position included, and not a width of 800. A
  // desktop whose bounds cannot be read gets the headless size.
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = options.width, h = options.height;
  if (w <= 0 || h <= 0) {
    SDL_Rect screen;
    if (!win->headless_ && SDL_GetDisplayBounds(0, &screen) == 0) {
      x = screen.x;
      y = screen.y;
      w = screen.w;
      h = screen.h;
    } else {
      w = kHeadlessWidth;
      h = kHeadlessHeight;
    }
  }
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // The first attempt uses es and the second !es, so desktopCore_ is !es after the first and es
  // after the second. By default es is true: when ES fails and desktop GL opens, desktopCore_
  // becomes true.
  bool es = !options.desktopGlFirst;
  if (tryContext(window, context, options, x, y, w, h, es)) {
    win->desktopCore_ = !es;
  } else if (tryContext(window, context, options, x, y, w, h, !es)) {
    win->desktopCore_ = es;
  } else {
    if (error) *error = std::string("GL context: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  win->window_ = window;
  win->context_ = context;
  win->gl_ = std::make_unique<Gl>();
  // SDL_GL_CreateContext left the new context current, which the loading here and the GL queries
  // below rely on.
  if (!win->gl_->api.load(SDL_GL_GetProcAddress, win->desktopCore_)) {
    if (error) *error = "GL entry points missing";
    return nullptr;
  }
  // Published only once loading has succeeded, so that users of gl() do not meet a half-filled
  // table.
  setGl(&win->gl_->api);
  // Pictures larger than the textures the platform takes are refused before decoding.
  GLint maxTexture = 0;
  win->gl_->api.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  // The value stays 0 if the query writes nothing, and the limit is then left as it was.
  if (maxTexture > 0) core::PictureHeader::setMaxSide(maxTexture);
  // The result is not checked: a driver that refuses the interval does not stop the window from
  // opening.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  auto str = [&](GLenum e) {
    const GLubyte* s = win->gl_->api.glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  win->description_ = str(GL_RENDERER) + ", " + str(GL_VERSION) + ", video " + (driver ? driver : "?");
  // SDL may switch text input on together with video, so it is turned off until setTextInput(true)
  // asks for it.
  SDL_StopTextInput();
  return win;
}

Window::~Window() {
  if (gl() == &gl_->api) setGl(nullptr);
  // The context goes before the window it was created for.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(sdl(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::width() const {
  int w = 0;
  SDL_GetWindowSize(sdl(window_), &w, nullptr);
  return w;
}

int Window::height() const {
  int h = 0;
  SDL_GetWindowSize(sdl(window_), nullptr, &h);
  return h;
}

int Window::drawableWidth() const {
  int w = 0;
  SDL_GL_GetDrawableSize(sdl(window_), &w, nullptr);
  return w;
}

int Window::drawableHeight() const {
  int h = 0;
  SDL_GL_GetDrawableSize(sdl(window_), nullptr, &h);
  return h;
}

void Window::setSize(int width, int height) { SDL_SetWindowSize(sdl(window_), width, height); }

void Window::swap() { SDL_GL_SwapWindow(sdl(window_)); }

void Window::setTextInput(bool on) {
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

// SDL_QuitRequested() pumps the system's events into the queue and only peeks for SDL_QUIT, so
// pollEvent() still returns the Quit later.
bool Window::quitRequested() const { return SDL_QuitRequested(); }

// Returns the first event it can translate and discards others on the way, so false means that the
// queue ran empty, not that one event was ignored. The result is reset for each event taken, so no
// field carries over from the one before.
bool Window::pollEvent(InputEvent& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    out = InputEvent();
    out.timestamp = e.common.timestamp;
    switch (e.type) {
      case SDL_QUIT:
        out.type = InputEvent::Type::Quit;
        return true;
      case SDL_WINDOWEVENT:
        // SIZE_CHANGED comes for resizes by the user and by setSize() alike.
        // SDL_WINDOWEVENT_RESIZED would repeat the user's ones, so it is not translated.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          out.type = InputEvent::Type::Resized;
          out.width = e.window.data1;
          out.height = e.window.data2;
          return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_RESTORED) {
          out.type = InputEvent::Type::Exposed;
          return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          out.type = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? InputEvent::Type::FocusGained
                                                                    : InputEvent::Type::FocusLost;
          return true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
        out.x = float(e.button.x);
        out.y = float(e.button.y);
        // One button by SDL's number: 1 left, 2 middle, 3 right.
        out.button = e.button.button;
        out.clicks = e.button.clicks;
        return true;
      case SDL_MOUSEMOTION:
        out.type = InputEvent::Type::MouseMove;
        out.x = float(e.motion.x);
        out.y = float(e.motion.y);
        // A mask of the held buttons, with bit n - 1 for button n: left and right together give 1
        // + 4 = 5.
        out.buttons = int(e.motion.state);
        return true;
      case SDL_MOUSEWHEEL: {
        out.type = InputEvent::Type::MouseWheel;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        out.x = float(mx);
        out.y = float(my);
        // A flipped ("natural") wheel reports the opposite sign, so 1.5 becomes -1.5 and both
        // settings give the same direction.
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        out.wheelX = e.wheel.preciseX * flip;
        out.wheelY = e.wheel.preciseY * flip;
        return true;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        out.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::FingerDown
                   : e.type == SDL_FINGERUP ? InputEvent::Type::FingerUp
                                            : InputEvent::Type::FingerMove;
        out.id = std::int64_t(e.tfinger.fingerId);
        // Finger positions come normalised to the window.
        out.x = e.tfinger.x * float(width());
        // A y of 0.25 in a window 768 points high becomes 192, the same unit as the mouse
        // positions.
        out.y = e.tfinger.y * float(height());
        return true;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        SDL_Keycode sym = e.key.keysym.sym;
        int mod = e.key.keysym.mod;
        out.modifiers =
            ((mod & KMOD_SHIFT) ? InputEvent::kShift : 0) | ((mod & KMOD_CTRL) ? InputEvent::kCtrl : 0) |
            ((mod & KMOD_ALT) ? InputEvent::kAlt : 0) | ((mod & KMOD_GUI) ? InputEvent::kMeta : 0);
        out.keyName = SDL_GetKeyName(sym);
        out.keyCode = KeyCodes::fromSdl(sym);
        // Reads the shift bit from modifiers, which therefore has to be filled in first.
        out.charCode = KeyCodes::charCode(sym, (out.modifiers & InputEvent::kShift) != 0);
        out.repeat = e.key.repeat != 0;
        return true;
      }
      case SDL_TEXTINPUT:
        out.type = InputEvent::Type::TextInput;
        out.text = e.text.text;
        return true;
      case SDL_TEXTEDITING:
        out.type = InputEvent::Type::TextEditing;
        out.text = e.edit.text;
        out.editStart = e.edit.start;
        out.editLength = e.edit.length;
        return true;
      default:
        break;
    }
  }
  return false;
}

}  // namespace platform::render
