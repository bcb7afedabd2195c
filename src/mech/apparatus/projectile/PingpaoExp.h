#pragma once
// PingpaoExp: the horizontal-projectile board: an upright board carrying a
// launch track at its upper left (a ramp and a level piece, a release knob
// and a ball) and a catching bar that slides up and down. Launch sends the
// ball down the ramp at the knob's speed; it leaves the level piece
// horizontally and falls onto the bar, where a dot marks the catch. The
// catches of one knob setting form a series (the first flight is sampled
// too); the board fits y = a + b·x + c·x² through each series and draws the
// curves on request. With the track levelled, c = g / (2 v²), v the ball's
// speed leaving the level piece.
//
// Board units: px, origin at the board's centre, y down. Saved with the
// base record and the user's settings as optional keys: `knobX` (the knob's
// x on the track), `barY` (the bar's centre) and `level` (the track
// levelled); the series are not saved: a restored board starts one empty
// red series.

#include <cstdint>
#include <memory>
#include <vector>

#include "mech/body/Box.h"
#include "mech/apparatus/projectile/Guidao.h"
#include "mech/apparatus/projectile/Henggang.h"
#include "mech/apparatus/projectile/PingpaoFit.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/phys/CbType.h"
#include "platform/ui/Button.h"

namespace platform::phys {
class LineJoint;
class PreListener;
class WeldJoint;
}  // namespace platform::phys

namespace mech {

class PingpaoExp : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::PingpaoExp";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  static constexpr double kWidth = 1440, kHeight = 1180;
  // Where the parts sit on the board.
  static constexpr double kTrackX = -463, kTrackY = -415;
  static constexpr double kBarX = 20, kBarY = 200;
  // The bar's lowest centre; it can rise kBarTravel above it.
  static constexpr double kBarFloorY = 220, kBarTravel = 510;
  // The track starts tilted by this much against the board (rad).
  static constexpr double kTrackTilt = 0.1;
  static constexpr double kLockMs = 500;
  static constexpr double kDotRadius = 5;
  // Frame samples of a series' first flight: taken while it holds at most this many points.
  static constexpr std::size_t kMostSampled = 10;
  // A touch on the launch button that ends this far from its start frees the board.
  static constexpr double kFreeDistance = 20;

  static std::shared_ptr<PingpaoExp> create();
  ~PingpaoExp() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "PingpaoExp"; }
  std::string getPropertySetClassName() const override { return kPopupClassName; }

  void init() override;
  void update() override;
  void destory() override;
  Value getData() override;
  void setData(const Value& record) override;

  // The launch button's press.
  void launch();
  // The curves toggle and the clear button.
  void toggleCurves();
  void clearAll();
  // What the bar's and the knob's events do (also reached by touches).
  void barBegan();
  void barMoved();
  void barEnded();
  void knobBegan();
  void knobEnded();
  // The track levelled with the board (the first drag on the track does it).
  void levelTrack();

  // Parts and state, for the bench's tools and tests.
  const std::shared_ptr<Guidao>& track() const { return track_; }
  const std::shared_ptr<Henggang>& bar() const { return bar_; }
  const std::shared_ptr<platform::phys::WeldJoint>& trackWeld() const { return trackWeld_; }
  const std::shared_ptr<platform::phys::WeldJoint>& barWeld() const { return barWeld_; }
  const std::shared_ptr<platform::phys::LineJoint>& barLine() const { return barLine_; }
  const std::shared_ptr<platform::phys::PreListener>& hitListener() const { return hitListener_; }
  const std::vector<PingpaoFit::Series>& series() const { return series_; }
  const std::shared_ptr<platform::display::Canvas>& paper() const { return paper_; }
  const std::shared_ptr<platform::display::Canvas>& curveLayer() const { return curves_; }
  const std::shared_ptr<platform::ui::Button>& launchButton() const { return launchBtn_; }
  const std::shared_ptr<platform::ui::Button>& curvesButton() const { return curvesBtn_; }
  const std::shared_ptr<platform::ui::Button>& clearButton() const { return clearBtn_; }
  const std::shared_ptr<platform::display::DisplayObject>& knobTip() const { return tip_; }
  const std::shared_ptr<platform::display::DisplayObject>& levelTip() const { return tip1_; }
  bool hit() const { return hit_; }
  bool curvesShown() const { return curvesShown_; }
  bool locked() const { return lock_; }
  bool lightOn() const { return lightOn_ && lightOn_->visible(); }
  bool recording() const { return recording_; }
  bool trackLevel() const { return trackLevel_; }
  // The drawn curves (polylines in board units), as the last drawing laid them.
  const std::vector<std::vector<PingpaoFit::Point>>& drawnCurves() const { return drawn_; }
  // A point in board units from global units, and back.
  platform::display::Point toBoard(platform::phys::Vec2 world) const;
  platform::phys::Vec2 toWorld(platform::display::Point board) const;

 protected:
  PingpaoExp();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }

 private:
  void buildParts();
  void buildControls();
  void hookListeners();
  void startSeries(std::uint32_t color);
  void drawCurves();
  void onHit();
  void setLight(bool on);
  void cancelLight();
  platform::core::TimerQueue* timers() const;

  std::shared_ptr<platform::display::Image> bg_;
  std::shared_ptr<platform::display::Canvas> paper_, curves_;
  std::shared_ptr<platform::display::DisplayObject> tip_, tip1_;
  std::shared_ptr<platform::ui::Button> launchBtn_, curvesBtn_, clearBtn_;
  std::shared_ptr<platform::display::Image> lightOff_, lightOn_;
  std::shared_ptr<Guidao> track_;
  std::shared_ptr<Henggang> bar_;
  std::shared_ptr<platform::phys::WeldJoint> trackWeld_, barWeld_;
  std::shared_ptr<platform::phys::LineJoint> barLine_;
  platform::phys::CbTypePtr ballType_, barType_;
  std::shared_ptr<platform::phys::PreListener> hitListener_;
  std::vector<PingpaoFit::Series> series_;
  std::vector<std::vector<PingpaoFit::Point>> drawn_;
  std::uint32_t color_ = 0xFF0000;
  bool hit_ = false, curvesShown_ = false, lock_ = false, recording_ = false;
  bool trackLevel_ = false, listeningTrack_ = false, barFree_ = false;
  platform::core::TimerQueue::Id lightTimer_ = 0;
  platform::display::Point pressAt_;
};

}  // namespace mech
