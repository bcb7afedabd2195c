#pragma once
// Application: the frame pump. It opens the window, keeps the stage at 2048
// × H units over it, and runs frames: window events, the clock, timers,
// frame handlers, drawing, showing. In real time the clock is the steady
// clock and frames run at 50 a second (kRealTimeFrameMs apart, without
// vsync), so that one world step a frame, 20 ms of experiment time, keeps
// pace with the wall clock; in the deterministic
// mode every frame advances the clock by a fixed step, so a run with the
// same input draws the same frames. The clock, the timer queue and the
// juggler are put in the current context for the rest of the program.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Juggler.h"
#include "platform/display/NativeStage.h"
#include "platform/display/Painter.h"
#include "platform/display/Redraw.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"
#include "platform/render/BatchRenderer.h"
#include "platform/render/InputEvent.h"
#include "platform/render/Pixels.h"
#include "platform/render/Window.h"

namespace platform::display {

struct ApplicationOptions {
  int frames = -1;                        // stop after this many frames (-1: until closed or quit())
  double frameMs = 0;                     // > 0: deterministic frames of this many ms
  std::string screenshot;                 // a PNG of the stage written when the run ends
  int windowWidth = 0, windowHeight = 0;  // 0: the window rule (screen bounds, headless 1024 × 768)
  std::string appDir = "app";
  std::string font;  // the setting `font` (a font file), empty for the bundled one
  std::string title = "Labbench";
};

class Application {
 public:
  // The real-time frame period: 20 ms, the experiment clock's step.
  static constexpr double kRealTimeFrameMs = 20.0;

  using FrameHandler = std::function<void(double elapsedMs)>;
  using EventHandler = std::function<void(const render::InputEvent&)>;

  explicit Application(ApplicationOptions options);
  ~Application();

  // Opens the window and the renderer; false with the reason in `error`.
  bool open(std::string* error = nullptr);

  Stage& stage() { return *stage_; }
  NativeStage& nativeStage() { return nativeStage_; }
  TouchProcessor& touchProcessor() { return touches_; }
  Juggler& juggler() { return *juggler_; }
  const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
  core::Clock& clock() { return *clock_; }
  core::TimerQueue& timers() { return *timers_; }
  render::Window* window() { return window_.get(); }
  bool deterministic() const { return options_.frameMs > 0; }
  // Frames run so far, and of them the frames drawn and shown: a frame on
  // which nothing shown changed (no object of the stage, render texture or
  // filter, no window event or input) draws and shows nothing, the window
  // keeps the picture it has.
  long frameCount() const { return frameCount_; }
  long drawnFrames() const { return drawnFrames_; }
  // The wall time of the longest single frame (step(), measured with the
  // steady clock, the real-time pacing's wait left out) since this was
  // last asked, and the frames run since; asking starts both afresh.
  struct FrameStats {
    double longestMs = 0;
    long frames = 0;
  };
  FrameStats takeFrameStats();
  // Draws the next frame even when nothing changed.
  void requestRedraw();

  // Runs frames until the frame limit, a closed window or quit(); writes
  // the screenshot when asked; returns the exit status.
  int run();
  // One frame: events, clock, timers, frame handlers, drawing, showing
  // (drawn and shown only when what is shown changed, see drawnFrames()).
  // Without `drawn` the frame is neither drawn nor shown, all else runs
  // (the next drawn frame or capture() shows the state it reached).
  void step(bool drawn = true);
  // Ends run() after the current frame.
  void quit() { quitting_ = true; }
  bool quitting() const { return quitting_; }

  // Asked before every frame of run(): false skips the frame (a gate that
  // serves commands between frames, and waits a little while idle).
  void setFrameGate(std::function<bool()> gate) { frameGate_ = std::move(gate); }

  // Input as if from the window: one touch change at a stage point,
  // delivered at once; a key press or release; typed text.
  void injectTouch(int id, TouchPhase phase, double stageX, double stageY);
  void injectKey(bool down, int keyCode, int charCode, int modifiers);
  void injectText(const std::string& text);

  // Called on every frame with the ms since the previous one.
  void addFrameHandler(FrameHandler handler) {
    frameHandlers_.push_back(std::make_shared<FrameHandler>(std::move(handler)));
  }
  // Called with every window event before the application handles it.
  void addEventHandler(EventHandler handler) { eventHandlers_.push_back(std::move(handler)); }

  // Draws the stage as it stands and reads it back (the window's drawable
  // pixels, the whole stage scaled to them); runs no frame.
  render::Pixels capture();
  // capture() written as a PNG.
  bool saveScreenshot(const std::string& path, std::string* error = nullptr);

 private:
  void handle(const render::InputEvent& e);
  // Real time: waits until the next frame is due.
  void pace();
  void draw();
  // Whether anything shown changed since the last drawn frame.
  bool needsDrawing();
  void fitStage();
  Point toStage(float windowX, float windowY) const;
  int fingerId(std::int64_t sdlFinger, bool release);

  ApplicationOptions options_;
  std::unique_ptr<render::Window> window_;
  std::unique_ptr<render::BatchRenderer> renderer_;
  std::unique_ptr<Painter> painter_;
  std::shared_ptr<Stage> stage_ = Stage::create();
  std::shared_ptr<core::Clock> clock_;
  std::shared_ptr<core::TimerQueue> timers_;
  std::shared_ptr<Juggler> juggler_;
  std::shared_ptr<Redraw> redraw_ = std::make_shared<Redraw>();
  NativeStage nativeStage_;
  TouchProcessor touches_{*stage_};
  std::function<bool()> frameGate_;
  std::map<std::int64_t, int> fingers_;
  int nextFinger_ = 1;
  bool textInputOn_ = false;
  std::vector<std::shared_ptr<FrameHandler>> frameHandlers_;
  std::vector<EventHandler> eventHandlers_;
  double lastFrameMs_ = 0;
  std::chrono::steady_clock::time_point nextFrameDue_{};
  long frameCount_ = 0;
  long drawnFrames_ = 0;
  FrameStats frameStats_;
  bool quitting_ = false;
};

}  // namespace platform::display
