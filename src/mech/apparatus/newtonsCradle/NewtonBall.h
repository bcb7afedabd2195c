#pragma once
// NewtonBall: Newton's cradle, five steel balls (NtBall) hanging side by side
// from a frame on strings of 205 units, 1 unit apart. The user pulls one or
// more balls aside with the drag tool and lets go; the world swings them and
// the balls pass the impulse along the row. Balls that creep near their rest
// positions while touching a neighbour are put to rest exactly; the reset
// button hangs all five at rest again. Saved with the base record only: a
// restored cradle hangs at rest.
//
// Frame units: origin at the balls' rest centre line (ball 2's centre), y
// down; the suspension points lie 235 above the ball centres.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "mech/body/Box.h"
#include "mech/apparatus/newtonsCradle/NtBall.h"
#include "mech/apparatus/newtonsCradle/QianGang.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Image.h"
#include "platform/ui/Button.h"

namespace platform::phys {
class DistanceJoint;
class InteractionGroup;
class InteractionListener;
class WeldJoint;
}  // namespace platform::phys

namespace mech {

class NewtonBall : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::NewtonBall";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  static constexpr int BALL_COUNT = 5;
  static constexpr double off_y = 235;
  static constexpr double kStringLength = off_y - NtBall::kRadius;
  // Below this speed (units/s) and within kSnapDistance of its rest
  // position, a ball touching a neighbour is put to rest.
  static constexpr double minV = 40;
  static constexpr double kSnapDistance = 10;
  static constexpr double kStringFrequency = 1e10;

  static std::shared_ptr<NewtonBall> create();
  ~NewtonBall() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "NewtonBall"; }
  std::string getPropertySetClassName() const override { return kPopupClassName; }

  // The base build (the frame body), then the balls, strings, crossbar,
  // joints, the reset button and the snap listener; needs the shell as parent.
  void init() override;
  // Turns each ball to face its suspension point and draws its strings.
  void update() override;
  void destory() override;

  // The reset button: every ball at rest at once, free one turn later.
  void resetBalls();

  struct Rest {
    std::weak_ptr<NtBall> ball;
    double x = 0, y = 0;
  };
  const std::vector<std::shared_ptr<NtBall>>& balls() const { return balls_; }
  const std::vector<Rest>& rests() const { return rests_; }
  const std::vector<std::shared_ptr<platform::phys::DistanceJoint>>& strings() const { return joints_; }
  const std::shared_ptr<QianGang>& crossbar() const { return qianGang_; }
  const std::shared_ptr<platform::ui::Button>& resetButton() const { return resetButton_; }
  bool isDrag() const { return isDrag_; }
  bool inDragingBall() const { return inDragingBall_; }
  const std::shared_ptr<platform::phys::InteractionListener>& snapListener() const { return snapListener_; }

 protected:
  NewtonBall();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }

 private:
  void place(int i);
  void snap(platform::phys::Body& a, platform::phys::Body& b);
  platform::display::Point restOffset(int i) const;

  std::shared_ptr<platform::display::Image> bg_;
  std::vector<std::shared_ptr<NtBall>> balls_;
  std::vector<Rest> rests_;
  std::vector<std::shared_ptr<platform::phys::DistanceJoint>> joints_;
  std::shared_ptr<platform::phys::WeldJoint> weld_;
  std::shared_ptr<QianGang> qianGang_;
  std::shared_ptr<platform::ui::Button> resetButton_;
  std::shared_ptr<platform::phys::InteractionGroup> frameGroup_, ballGroup_;
  std::shared_ptr<platform::phys::InteractionListener> snapListener_;
  platform::core::TimerQueue::Id releaseTimer_ = 0;
  bool isDrag_ = false, inDragingBall_ = false;
};

}  // namespace mech
