#pragma once
// ForcedVibration: five pendulums on one rod, balls A to E. The user pulls
// one ball aside and lets go; it keeps swinging and drives the others, which
// start one after another (the later the more their length differs) and
// swing the more the closer their length is to the driver's: the ball of
// equal length reaches half the driver's release offset, one differing by a
// fraction r of the driver's length 0.5 / (1 + r)^5 of it (never less than
// 10 units). Nothing here is simulated by the world: the apparatus moves its
// pictures in its own frame handler, timed by the simulation clock and still
// while the simulation is paused. The panel plots the five sideways shifts.
// Saved with the base record only.
//
// Apparatus units: origin at the top-left corner of the stand picture.

#include <array>
#include <memory>
#include <string>

#include "experimentalApparatus/EABase.h"
#include "mech/apparatus/forcedVibration/VibrationBall.h"
#include "mech/apparatus/forcedVibration/VibrationWaveform.h"
#include "platform/display/Canvas.h"
#include "platform/ui/Button.h"

namespace mech {

class ForcedVibration : public experimentalApparatus::EABase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::ForcedVibration";
  static constexpr int kBalls = 5;
  static constexpr int MaxDragLen = 600;
  static constexpr double speed = 0.03;
  static constexpr double xyAng = 0.45;
  static constexpr std::array<platform::display::Point, kBalls> pAry = {
      platform::display::Point{225.75, 43.75}, platform::display::Point{369.75, 53.75},
      platform::display::Point{521.75, 57.75}, platform::display::Point{671.75, 53.75},
      platform::display::Point{811.75, 43.75}};
  static constexpr std::array<int, kBalls> lenAry = {255, 442, 575, 442, 380};
  static constexpr double kPanelX = 1150, kPanelY = 365;
  // Amplitude lost per running frame by the driver, gained by a driven ball;
  // a driven ball's delay counter rises by kDelayStep a frame up to ΔL + 5.
  static constexpr double kDriverDecay = 0.1, kDrivenGrowth = 0.14, kDelayStep = 0.2;
  static constexpr double kLeastTarget = 10;

  static std::shared_ptr<ForcedVibration> create();
  ~ForcedVibration() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "ForcedVibration"; }

  std::optional<Point> footholdGlobalPoint() const override;
  std::optional<Point> dragDropPoint() const override { return Point{-519, -462}; }

  // The buttons.
  void stop();
  void toggleWaveform();
  // One frame of the frame handler (the stage calls it every frame).
  void onFrame();

  // The target amplitude of a ball of length `len` driven by one of length
  // `driverLen` pulled to `offset`: −max(10, 0.5 |offset| / (1 + r)^5).
  static double targetOffset(int driverLen, int len, double offset);

  // Parts and state, for the bench and tests.
  const std::array<std::shared_ptr<VibrationBall>, kBalls>& vectorBall() const { return balls_; }
  const std::shared_ptr<VibrationWaveform>& wave() const { return wave_; }
  const std::shared_ptr<platform::display::Canvas>& allLine() const { return allLine_; }
  const std::shared_ptr<platform::ui::Button>& stopButton() const { return stopBtn_; }
  const std::shared_ptr<platform::ui::Button>& waveButton() const { return waveBtn_; }
  const std::array<double, kBalls>& offAry() const { return offAry_; }
  int baiIndex() const { return baiIndex_; }
  double ang() const { return ang_; }
  double trueMaxlen() const { return trueMaxlen_; }
  double heng() const { return heng_; }
  bool isReady() const { return isReady_; }
  bool isStart() const { return isStart_; }
  int time() const { return time_; }

 protected:
  ForcedVibration();
  void added(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  void drawLines();
  // Every other ball's delay threshold and target from the driver's offset.
  void aimDriven();
  void onBallTouch(int i, platform::display::Event& e);
  void runFrame();

  std::shared_ptr<platform::display::Image> bg_;
  std::shared_ptr<platform::display::Canvas> allLine_;
  std::shared_ptr<platform::ui::Button> stopBtn_, waveBtn_;
  std::array<std::shared_ptr<VibrationBall>, kBalls> balls_;
  std::shared_ptr<VibrationWaveform> wave_;
  std::array<double, kBalls> offAry_{};
  int baiIndex_ = 0;
  double ang_ = 0, trueMaxlen_ = 0, heng_ = 0;
  bool isReady_ = false, isStart_ = false, isTime_ = false;
  int time_ = 0;
  platform::display::EventDispatcher::ListenerId frameId_ = 0;
};

}  // namespace mech
