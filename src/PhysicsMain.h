#pragma once
// PhysicsMain: the program's native root. It shows the splash picture with a
// loading bar while the resources load, keeps the logical stage at 2048 ×
// AppStr.H on every resize of the window, switches the sound off and on when
// the program loses and regains the foreground (after the first 8 s), and on
// Android makes the back key a two-press exit.
//
// The native layer (the splash) is drawn above everything else: it is the
// top child of the stage, scaled so that one of its units is one window
// point.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Image.h"
#include "platform/display/Juggler.h"
#include "platform/display/NativeStage.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace platform::display {
class Application;
}

namespace physics {

class GpuMain;
class IRManager;

class PhysicsMain : public std::enable_shared_from_this<PhysicsMain> {
 public:
  // The platform's back key.
  static constexpr int kBackKey = 0x1000016;
  // Activate and deactivate are ignored this long after the start (ms).
  static constexpr double kForegroundGraceMs = 8000;
  // The back key's second press must come within this time (ms).
  static constexpr double kBackKeyWindowMs = 2000;
  // Each part of the splash fades over this time, the next starting a bit later (s).
  static constexpr double kFadeSeconds = 0.5;
  static constexpr double kFadeStagger = 0.1;

  struct Services {
    platform::display::Stage* gpuStage = nullptr;
    platform::display::NativeStage* nativeStage = nullptr;
    const platform::core::Clock* clock = nullptr;
    platform::core::TimerQueue* timers = nullptr;
    platform::display::Juggler* juggler = nullptr;
    std::string appDir;          // the splash pictures are read from here
    std::function<void()> quit;  // ends the program
    // Called once "START_UP" has returned (the program is ready for tests).
    std::function<void()> startUpDone;
    // The window's stages, clock, timers and juggler, and the application
    // folder; `quit` and `startUpDone` are the caller's.
    static Services of(platform::display::Application& app, std::string appDir);
  };

  static std::shared_ptr<PhysicsMain> create(Services services);
  ~PhysicsMain();

  // Added to the native stage: shows the splash, makes the facade, listens
  // to resize, activate, deactivate and (Android) the back key; then
  // obtains the resource manager (which starts the preload), follows its
  // progress and makes the GPU root under the splash.
  void start();

  // The preload's progress, 0 to 1: the bar grows and the text shows the
  // whole percent.
  void onProgress(double fraction);
  // The preload is done: the splash stops following the window and waits
  // for removeStartImg().
  void onLoadComplete();
  // Fades the splash out; called once by the GPU root after start-up.
  void removeStartImg();

  // Runs the splash layout (every frame until the preload completes);
  // nothing while the splash picture is still being decoded.
  void layoutSplash();

  // How the first back-key press tells the user to press again; unset, the
  // text is logged.
  void setToast(std::function<void(const std::string&)> toast) { toast_ = std::move(toast); }

  // The splash parts (null once the splash is gone).
  const std::shared_ptr<platform::display::Sprite>& nativeLayer() const { return nativeLayer_; }
  const std::shared_ptr<platform::display::Image>& splashPicture() const { return picture_; }
  const std::shared_ptr<platform::display::Image>& barBackground() const { return barBg_; }
  const std::shared_ptr<platform::display::Image>& bar() const { return bar_; }
  const std::shared_ptr<platform::display::TextField>& loadingText() const { return text_; }
  bool backKeyPressedOnce() const { return indown_; }
  // The GPU root, made once the drawing context exists.
  const std::shared_ptr<GpuMain>& gpuMain() const { return gpuMain_; }
  bool splashFollowsWindow() const { return layingOut_; }

 private:
  explicit PhysicsMain(Services services) : s_(std::move(services)) {}
  void showSplash();
  void onResize();
  void onForeground(bool active);
  void onKeyDown(platform::display::Event& e);
  void keepNativeLayerOnTop();
  void dropSplash();
  void applyProgressWidth();
  void startGpuRoot();

  Services s_;
  std::shared_ptr<platform::display::Sprite> nativeLayer_;
  std::shared_ptr<platform::display::Image> picture_, barBg_, bar_;
  std::string picturePath_;  // the splash picture's file
  bool pictureWaiting_ = false;  // while it is being decoded
  std::shared_ptr<platform::display::TextField> text_;
  std::function<void(const std::string&)> toast_;
  std::shared_ptr<GpuMain> gpuMain_;
  IRManager* resources_ = nullptr;
  std::vector<std::pair<std::string, std::uint64_t>> resourceListeners_;
  bool layingOut_ = false;
  bool indown_ = false;
  bool fading_ = false;
  int fadesRunning_ = 0;
  double barFullWidth_ = 0;  // the bar picture's own width
  double progress_ = 0;
  struct Subscription {
    platform::display::EventDispatcher* on;
    std::string type;
    std::uint64_t id;
  };
  void listen(platform::display::EventDispatcher* on, const char* type,
              std::function<void(platform::display::Event&)> f);
  std::vector<Subscription> listeners_;
};

}  // namespace physics
