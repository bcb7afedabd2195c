#include "platform/display/Application.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/Context.h"
#include "platform/core/ErrorBorder.h"
#include "platform/core/Log.h"
#include "platform/display/FontTable.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseWheelEvent.h"
#include "platform/display/TextInputEvent.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/KeyCodes.h"

namespace platform::display {


Application::Application(ApplicationOptions options) : options_(std::move(options)) {
  if (deterministic()) {
    clock_ = std::make_shared<core::ManualClock>();
  } else {
    clock_ = std::make_shared<core::SteadyClock>();
  }
  timers_ = std::make_shared<core::TimerQueue>(*clock_);
  juggler_ = std::make_shared<Juggler>();
  auto& ctx = core::Context::current();
  ctx.put<core::Clock>(clock_);
  ctx.put<core::TimerQueue>(timers_);
  ctx.put<Juggler>(juggler_);
  ctx.put<Redraw>(redraw_);
}

Application::~Application() {
  // Textures held by the tree must go before the context does.
  stage_->removeChildren(0, -1, true);
  painter_.reset();
  renderer_.reset();
  window_.reset();
}

bool Application::open(std::string* error) {
  FontTable::instance().configure(options_.appDir, options_.font);
  render::WindowOptions wo;
  wo.width = options_.windowWidth;
  wo.height = options_.windowHeight;
  wo.title = options_.title;
  // Real-time frames keep their own 20 ms pace (below); vsync would round
  // each frame up to the display's period and break it.
  wo.vsync = false;
  window_ = render::Window::open(wo, error);
  if (!window_) return false;
  renderer_ = std::make_unique<render::BatchRenderer>(window_->desktopCore());
  if (!renderer_->ok()) {
    if (error) *error = renderer_->error();
    return false;
  }
  painter_ = std::make_unique<Painter>(*renderer_);
  core::log::write("display: " + window_->description() + ", window " + std::to_string(window_->width()) +
                   "x" + std::to_string(window_->height()));
  fitStage();
  lastFrameMs_ = clock_->now();
  nextFrameDue_ = std::chrono::steady_clock::now();
  return true;
}

void Application::fitStage() {
  if (!window_) return;
  nativeStage_.setSize(window_->width(), window_->height());
  stage_->setStageSize(Stage::kLogicalWidth, Stage::logicalHeight(window_->width(), window_->height()));
}

Point Application::toStage(float wx, float wy) const {
  double w = window_ && window_->width() > 0 ? window_->width() : 1;
  double h = window_ && window_->height() > 0 ? window_->height() : 1;
  return {wx * stage_->stageWidth() / w, wy * stage_->stageHeight() / h};
}

int Application::fingerId(std::int64_t sdlFinger, bool release) {
  auto it = fingers_.find(sdlFinger);
  int id = it != fingers_.end() ? it->second : (fingers_[sdlFinger] = nextFinger_++);
  if (release) fingers_.erase(sdlFinger);
  return id;
}

void Application::injectTouch(int id, TouchPhase phase, double x, double y) {
  redraw_->set();
  touches_.enqueue(id, phase, x, y);
  touches_.process(clock_->now());
}

void Application::injectKey(bool down, int keyCode, int charCode, int modifiers) {
  redraw_->set();
  using render::InputEvent;
  KeyboardEvent e(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, keyCode, charCode,
                  (modifiers & InputEvent::kShift) != 0, (modifiers & InputEvent::kCtrl) != 0,
                  (modifiers & InputEvent::kAlt) != 0);
  nativeStage_.dispatchEvent(e);
  // The back key's default action: leave the program.
  if (down && keyCode == render::KeyCodes::kBack && !e.isDefaultPrevented()) quit();
}

void Application::injectText(const std::string& text) {
  redraw_->set();
  TextInputEvent e(TextInputEvent::TEXT_INPUT, text);
  if (auto focus = stage_->focus())
    focus->dispatchEvent(e);
  else
    nativeStage_.dispatchEvent(e);
}

void Application::handle(const render::InputEvent& e) {
  using T = render::InputEvent::Type;
  // Input may change what is shown in ways no setter tells (a pressed
  // look, a caret): every event the window sends draws the next frame.
  redraw_->set();
  for (auto& h : eventHandlers_) core::guard("window event", [&] { h(e); });
  touches_.setModifiers((e.modifiers & render::InputEvent::kShift) != 0,
                        (e.modifiers & render::InputEvent::kCtrl) != 0);
  Point p = toStage(e.x, e.y);
  switch (e.type) {
    case T::Quit:
      quit();
      break;
    case T::Resized:
      fitStage();
      nativeStage_.dispatchEventWith(Event::RESIZE);
      break;
    case T::FocusGained:
      nativeStage_.dispatchEventWith(Event::ACTIVATE);
      break;
    case T::FocusLost:
      touches_.cancelAll();
      nativeStage_.dispatchEventWith(Event::DEACTIVATE);
      break;
    case T::Exposed:
      break;
    case T::MouseDown:
      if (e.button == 1) touches_.enqueue(TouchProcessor::kMouseId, TouchPhase::Began, p.x, p.y);
      break;
    case T::MouseUp:
      if (e.button == 1) touches_.enqueue(TouchProcessor::kMouseId, TouchPhase::Ended, p.x, p.y);
      break;
    case T::MouseMove:
      touches_.enqueue(TouchProcessor::kMouseId, (e.buttons & 1) ? TouchPhase::Moved : TouchPhase::Hover, p.x,
                       p.y);
      break;
    case T::MouseWheel: {
      DisplayObject* over = stage_->hitTest(p, true);
      MouseWheelEvent wheel(e.wheelY, e.wheelX, p.x, p.y);
      (over ? over : stage_.get())->dispatchEvent(wheel);
      break;
    }
    case T::FingerDown:
      touches_.enqueue(fingerId(e.id, false), TouchPhase::Began, p.x, p.y);
      break;
    case T::FingerMove:
      touches_.enqueue(fingerId(e.id, false), TouchPhase::Moved, p.x, p.y);
      break;
    case T::FingerUp:
      touches_.enqueue(fingerId(e.id, true), TouchPhase::Ended, p.x, p.y);
      break;
    case T::KeyDown:
    case T::KeyUp:
      injectKey(e.type == T::KeyDown, e.keyCode, e.charCode, e.modifiers);
      break;
    case T::TextInput:
      injectText(e.text);
      break;
    case T::TextEditing: {
      TextInputEvent composing(TextInputEvent::TEXT_COMPOSITION, e.text, e.editStart, e.editLength);
      if (auto focus = stage_->focus())
        focus->dispatchEvent(composing);
      else
        nativeStage_.dispatchEvent(composing);
      break;
    }
  }
}

void Application::step(bool drawn) {
  const auto began = std::chrono::steady_clock::now();
  if (window_) {
    render::InputEvent e;
    while (window_->pollEvent(e)) handle(e);
    bool wantText = stage_->focus() != nullptr;
    if (wantText != textInputOn_) {
      window_->setTextInput(wantText);
      textInputOn_ = wantText;
    }
  }
  if (deterministic()) static_cast<core::ManualClock&>(*clock_).advance(options_.frameMs);
  double now = clock_->now();
  double elapsed = now - lastFrameMs_;
  lastFrameMs_ = now;
  touches_.process(now);
  timers_->update();
  stage_->advanceTime(elapsed);
  juggler_->advanceTime(elapsed / 1000.0);
  // A copy of the list: handlers may add handlers.
  auto handlers = frameHandlers_;
  for (auto& h : handlers) core::guard("frame", [&] { (*h)(elapsed); });
  if (drawn && needsDrawing()) {
    draw();
    if (window_) window_->swap();
    ++drawnFrames_;
  } else if (!drawn && renderer_) {
    // What the frame's handlers drew into textures is retired here, as a
    // drawn deterministic frame retires its own drawing (see draw()).
    renderer_->finish();
  }
  ++frameCount_;
  const double tookMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  frameStats_.longestMs = std::max(frameStats_.longestMs, tookMs);
  ++frameStats_.frames;
  if (!deterministic() && window_) pace();
}

Application::FrameStats Application::takeFrameStats() {
  FrameStats taken = frameStats_;
  frameStats_ = {};
  return taken;
}

void Application::pace() {
  // Deadlines, not sleeps after each frame: a frame's own cost does not add
  // up over the run. A frame that ran late starts the count again from now
  // rather than rushing frames to catch up (the world steps once a frame).
  using namespace std::chrono;
  const auto period = duration_cast<steady_clock::duration>(duration<double, std::milli>(kRealTimeFrameMs));
  nextFrameDue_ += period;
  auto now = steady_clock::now();
  if (nextFrameDue_ > now)
    std::this_thread::sleep_until(nextFrameDue_);
  else if (now - nextFrameDue_ > period)
    nextFrameDue_ = now;
}

bool Application::needsDrawing() {
  // Both asked: the stage compares its suspects' content here.
  bool stageChanged = stage_->redrawRequested();
  return redraw_->requested() || stageChanged;
}

void Application::requestRedraw() { redraw_->set(); }

void Application::draw() {
  if (!window_ || !renderer_) return;
  // Drawn as it stands: until something changes again, frames draw nothing.
  stage_->redrawDone();
  redraw_->take();
  // A deterministic run shows nothing, so nothing else makes the driver
  // retire its frames: the frame before is waited for here, before this
  // one is queued, so at most one frame is in flight (memory stays flat)
  // while the rasteriser's threads draw it during this frame's updates.
  if (deterministic()) renderer_->finish();
  renderer_->beginFrame(window_->drawableWidth(), window_->drawableHeight(), float(stage_->stageWidth()),
                        float(stage_->stageHeight()), stage_->color());
  painter_->begin();
  stage_->render(*painter_);
  renderer_->endFrame();
}

int Application::run() {
  while (!quitting_ && (options_.frames < 0 || frameCount_ < options_.frames)) {
    if (frameGate_ && !frameGate_()) continue;
    if (quitting_) break;
    step();
  }
  if (!options_.screenshot.empty()) {
    std::string error;
    if (!saveScreenshot(options_.screenshot, &error))
      core::log::write("display: screenshot " + options_.screenshot + " failed: " + error);
  }
  return 0;
}

render::Pixels Application::capture() {
  draw();
  // Drawn but not shown: the next frame shows it.
  redraw_->set();
  return renderer_ ? renderer_->readPixels() : render::Pixels();
}

bool Application::saveScreenshot(const std::string& path, std::string* error) {
  if (!renderer_) {
    if (error) *error = "no window";
    return false;
  }
  return render::ImageCodec::writePng(path, capture(), error);
}

}  // namespace platform::display
