#pragma once
// CurvilinearMotion: a ball replays one of two recorded paths and draws its
// track behind it: the curved one when the user has put the magnet ("gun1")
// in its place beside the ball's way, the straight one otherwise. The speed
// switch (1 to 25) shows every speed-th recorded point, one a millisecond of
// display time: the replay simulates nothing, so it runs on while the
// simulation is paused. No body.
// Saved: the base record only; a reopened one starts afresh.

#include <memory>
#include <string>

#include "mech/base/PhysicsBase.h"
#include "mech/apparatus/curvilinearMotion/RecordedPaths.h"
#include "mech/popup/NumberSwitch.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/ui/Button.h"

namespace mech {

class CurvilinearMotion : public PhysicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::CurvilinearMotion";
  static constexpr const char* kPathsFile = "conf/curvilinearPaths.txt";
  static constexpr double kBallX = 751, kBallY = 526;
  static constexpr double kPieceX = -480, kPieceY = 320;  // where the piece lies at first
  static constexpr double kPlaceX = -457, kPlaceY = -71;  // its place beside the way

  // With the paths read from the application folder, or the given ones.
  static std::shared_ptr<CurvilinearMotion> create();
  static std::shared_ptr<CurvilinearMotion> create(RecordedPaths paths);
  ~CurvilinearMotion() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "CurvilinearMotion"; }

  std::optional<Point> footholdGlobalPoint() const override;
  std::optional<Point> dragDropPoint() const override { return Point{-197, -436}; }

  void start();
  void reset();
  // The piece dropped at (x, y): into its place when near enough.
  void dropPiece(double x, double y);
  void setSpeed(int speed);
  // One display frame of `elapsedMs`: a tick for each millisecond.
  void frame(double elapsedMs);

  const RecordedPaths& paths() const { return paths_; }
  bool running() const { return running_; }
  bool pieceInPlace() const { return inPlace_; }
  int speed() const { return speed_; }
  int ticksDone() const { return tick_; }
  bool listening() const { return frameListener_ != 0; }
  Point offset() const { return offset_; }
  const std::shared_ptr<platform::display::Sprite>& ball() const { return ball_; }
  const std::shared_ptr<platform::display::Image>& piece() const { return piece_; }
  const std::shared_ptr<NumberSwitch>& speedSwitch() const { return switch_; }
  const std::shared_ptr<platform::display::Canvas>& trail() const { return trail_; }
  // The points the trail is led through now (apparatus px).
  const std::vector<Point>& trailPoints() const { return trailPoints_; }

 protected:
  explicit CurvilinearMotion(RecordedPaths paths);
  void added(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  void build();
  void showTick();
  void drawTrail();
  void finish();
  const RecordedPaths::Path& replayed() const { return inPlace_ ? paths_.withPiece : paths_.without; }

  RecordedPaths paths_;
  Point offset_{0, 0};
  std::shared_ptr<platform::display::Image> bg_, piece_;
  std::shared_ptr<platform::display::Canvas> trail_;
  std::shared_ptr<platform::display::Sprite> ball_;
  std::shared_ptr<platform::ui::Button> resetBtn_, startBtn_;
  std::shared_ptr<platform::display::TextField> speedText_;
  std::shared_ptr<NumberSwitch> switch_;
  std::vector<Point> trailPoints_;
  Point grab_{0, 0};
  int speed_ = 1, tick_ = 0, ticks_ = 0;
  bool inPlace_ = false, running_ = false;
  double pendingMs_ = 0;
  std::uint64_t frameListener_ = 0;
};

}  // namespace mech
