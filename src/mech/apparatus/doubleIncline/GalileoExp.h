#pragma once
// GalileoExp: the ideal double incline. A ball rolls without loss down a
// fixed 30° incline, along a level stretch and up a right incline whose
// slope (top handle) and place (bottom handle) the user changes; whatever
// the slope it climbs back to the dashed start line and rolls to and fro
// (InclineModel). No body: it ticks every 15 ms of experiment time, so it
// stands still while paused; a handle move resets the ball. Saved: the base
// record only; a reopened incline has its starting shape.

#include <memory>
#include <string>

#include "experimentalApparatus/EABase.h"
#include "experimentalApparatus/IAddEqChild.h"
#include "mech/apparatus/doubleIncline/InclineModel.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace mech {

class GalileoExp : public experimentalApparatus::EABase, public experimentalApparatus::IAddEqChild {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::GalileoExp";
  static constexpr double kTickMs = 15;
  static constexpr double kHandleRadius = 50;

  static std::shared_ptr<GalileoExp> create();
  ~GalileoExp() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "GalileoExp"; }

  std::optional<Point> footholdGlobalPoint() const override;
  std::optional<Point> dragDropPoint() const override { return Point{-299, -109}; }
  // Keeps its own shell on the bench: x at least 100, y within 200 … H − 300.
  void addEqChild(const std::shared_ptr<experimentalApparatus::EABase>& apparatus) override;

  // One display frame: as many ticks as the experiment clock has run
  // since the last frame holds, none while a handle is held.
  void frame();

  const InclineModel& model() const { return model_; }
  const std::shared_ptr<platform::display::Canvas>& topHandle() const { return topHandle_; }
  const std::shared_ptr<platform::display::Canvas>& bottomHandle() const { return bottomHandle_; }
  const std::shared_ptr<platform::display::Sprite>& ball() const { return ball_; }
  const std::shared_ptr<platform::display::TextField>& labelB() const { return textB_; }
  bool hintShown() const { return hint_ && hint_->parent(); }

 protected:
  GalileoExp();
  void added(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  void build();
  void drawTrack();
  void showBall();
  void afterMove();
  void onHandle(platform::display::Event& e, bool top);

  InclineModel model_;
  std::shared_ptr<platform::display::Image> hint_, bottom_;
  std::shared_ptr<platform::display::Canvas> topHandle_, bottomHandle_, track_, band_;
  std::shared_ptr<platform::display::Sprite> ball_;
  std::shared_ptr<platform::display::TextField> textA_, textB_;
  bool held_ = false;
  double lastClock_ = 0, pendingMs_ = 0;
  platform::display::Point grab_{};
};

}  // namespace mech
