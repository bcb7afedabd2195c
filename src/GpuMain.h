#pragma once
#include <cstdint>
// GpuMain: the root of the GPU display tree. It waits for the resource
// preload, then builds its two layers, sends "START_UP" (with itself as the
// body), fades the splash out, tiles the background and creates the cores of
// the subject category. Every screen, popup, alert and drag image lives in
// one of its layers; display order, bottom to top: the background tiles,
// underLevelContainer (contentContainer, then headerViewContainer),
// topLevelContainer.

#include <functional>
#include <memory>
#include <vector>

#include "physics/manager/IRManager.h"
#include "physics/view/GpuRoot.h"
#include "platform/display/Image.h"
#include "platform/display/Point.h"

namespace physics {

// The shell reaches the layers and the cores through GpuRoot, its base.
class GpuMain : public GpuRoot {
 public:
  static constexpr const char* kClassName = "GpuMain";
  // The class the electricity categories ask the class registry for.
  static constexpr const char* kMagCoreClass = "cn.com.mirelo.physics.core::MagCore";
  // Neighbouring background tiles overlap by this much (units), so no seam shows.
  // The base tone of the background picture (assets-src/images/assets/shell/main_bg.svg).
  static constexpr std::uint32_t kBackgroundTone = 0x1B2833;
  static constexpr double kTileOverlap = 2;

  // Made by the native root as soon as the drawing context exists;
  // subscribes init() to the resource manager's "loadComplete".
  static std::shared_ptr<GpuMain> create(IRManager& resources);
  ~GpuMain() override;

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "GpuMain"; }

  // Runs once when the preload completes (later calls do nothing).
  void init();
  bool initialised() const { return initialised_; }

  // Called right after "START_UP" has returned (the program tells the
  // automation server that start-up has finished).
  void setStartUpDone(std::function<void()> done) { startUpDone_ = std::move(done); }

  // Where the tiles of a w × h background picture lie on a 2048 × stageH
  // stage: column by column, top to bottom within a column.
  static std::vector<platform::display::Point> tilePositions(double w, double h, int stageH);
  const std::vector<std::shared_ptr<platform::display::Image>>& backgroundTiles() const { return tiles_; }

 private:
  GpuMain();
  void tileBackground();
  void createCores();

  IRManager* resources_ = nullptr;
  IRManager::ListenerId loadCompleteId_ = 0;
  bool initialised_ = false;
  std::function<void()> startUpDone_;
  std::vector<std::shared_ptr<platform::display::Image>> tiles_;
};

}  // namespace physics
