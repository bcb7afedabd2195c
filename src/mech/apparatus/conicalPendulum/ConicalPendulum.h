#pragma once
// ConicalPendulum: a conical pendulum drawn in perspective: a ball on a 2 m
// string above a plate marked with a cross. The user drags the ball sideways
// on its arc and reads the cone angle, its tangent and the radius (cm); on
// release the ball runs round the plate's ellipse with the period
// 2π √(L cos θ / g), while a time text and a count of full revolutions run.
// No body: it moves by that closed formula on the experiment clock, so it
// stands still while the simulation is paused and goes on where it stopped.
// A reopened pendulum stands idle.
//
// Apparatus units, y down: the mount at the origin, the string's upper end
// at (0, 15), the ball at rest at (0, 250), the plate's cross about (0, 322).

#include <memory>
#include <string>

#include "experimentalApparatus/EABase.h"
#include "mech/apparatus/conicalPendulum/ConicalBall.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"

namespace mech {

class ConicalPendulum : public experimentalApparatus::EABase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::ConicalPendulum";
  static constexpr double kRadiusTextW = 83;
  static constexpr double kRadiusGap = 41.5;  // |Q.x| beyond this draws the radius line
  static constexpr double kArcReach = 30;

  static std::shared_ptr<ConicalPendulum> create();
  ~ConicalPendulum() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "ConicalPendulum"; }

  std::optional<Point> footholdGlobalPoint() const override;
  std::optional<Point> dragDropPoint() const override { return Point{0, -193}; }
  // The base record and the optional key "mass", the text of the mass field
  // (absent: "10"); the mass enters no formula.
  Value getData() override;
  void setData(const Value& record) override;

  // The stop step (stop button, the mass field losing focus): the ball at
  // rest and touchable again; time and count keep their last values.
  void stop();
  // One display frame: string, arc, readouts, and the run while playing.
  void frame();

  // Parts and state, for tests.
  const std::shared_ptr<ConicalBall>& ball() const { return ball_; }
  const std::shared_ptr<platform::display::TextField>& timeText() const { return timeText_; }
  const std::shared_ptr<platform::display::TextField>& countText() const { return countText_; }
  const std::shared_ptr<platform::display::TextField>& angleLabel() const { return angleLabel_; }
  const std::shared_ptr<platform::display::TextField>& radiusText() const { return radiusText_; }
  const std::shared_ptr<platform::display::TextField>& dataText() const { return dataText_; }
  const std::shared_ptr<platform::display::Canvas>& radiusLine() const { return radiusLine_; }
  const std::shared_ptr<platform::display::Canvas>& arc() const { return arc_; }
  const std::shared_ptr<platform::ui::Button>& stopButton() const { return stopButton_; }
  const std::shared_ptr<platform::ui::TextInput>& massField() const { return massInput_; }
  bool running() const { return ballStart_; }
  bool readoutsOn() const { return angDraw_; }
  double periodS() const { return oneAngle_; }
  int count() const { return n_; }
  const Point& projected() const { return q_; }

 protected:
  ConicalPendulum();
  void added(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  void buildOnStage();
  void dragBegin();
  void release();
  void readouts();
  void run();
  void showCount();
  void raise(platform::display::DisplayObject* part, int index);

  std::shared_ptr<platform::display::Sprite> plate_;
  std::shared_ptr<platform::display::Image> di_, ding_;
  std::shared_ptr<platform::display::TextField> dataText_, massLabel_, timeText_, countText_, lengthText_,
      unitText_, radiusText_, angleLabel_;
  std::shared_ptr<platform::ui::TextInput> massInput_;
  std::shared_ptr<platform::ui::Button> stopButton_;
  std::shared_ptr<platform::display::Canvas> cross_, radiusLine_, axis_, arc_, string_;
  std::shared_ptr<ConicalBall> ball_;
  bool built_ = false;
  bool ballStart_ = false, angDraw_ = false;
  double releaseTime_ = 0;
  int n_ = -1;
  double oneAngle_ = 0;
  Point q_{0, 320};
  std::string mass_ = "10";
};

}  // namespace mech
