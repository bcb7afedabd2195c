#pragma once
// JianXieYDY: the simple-harmonic tracer. A ball on a spring, held by a
// string, carries a pen; the scissors cut the string and the ball
// oscillates (period 2π / 0.1 frames, amplitude 90 units), while a paper
// strip pulled by a crank at one of two speeds takes the pen's dots as a
// sine curve (a period is 188.5 units long at single speed, 377 at double).
// No body: it moves by its own formula one step per played frame, so it
// stands still while paused and goes on where it stopped.
//
// It is laid out lying on its side (the ball moves along the layout's x,
// the strip along its y) and shown turned by −90°, the ball moving up and
// down, the strip running to the right. Saved: the base record, and the
// optional keys "ballIsMove", "speed" and "isMove" (the cut and the strip's
// setting; absent: uncut, single speed, standing).

#include <memory>
#include <string>
#include <vector>

#include "mech/base/PhysicsBase.h"
#include "mech/util/EventUtil.h"
#include "mech/apparatus/harmonicTracer/TracerModel.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/ui/Button.h"

namespace mech {

class JianXieYDY : public PhysicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::JianXieYDY";

  static std::shared_ptr<JianXieYDY> create();
  ~JianXieYDY() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "JianXieYDY"; }

  Value getData() override;
  void setData(const Value& record) override;

  // The buttons and the scissors.
  void singleSpeed();
  void doubleSpeed();
  void stopStrip();
  void cut();

  const TracerModel& model() const { return model_; }
  // Parts, for tests: the turned layout, the buttons, the scissors (null
  // from the frame after the cut), the dots.
  const std::shared_ptr<platform::display::Sprite>& layout() const { return layout_; }
  const std::shared_ptr<platform::ui::Button>& button(int i) const { return buttons_.at(i); }
  const std::shared_ptr<platform::display::Sprite>& scissors() const { return lineBtn_; }
  const std::shared_ptr<platform::display::MovieClip>& crank() const { return gan_; }
  const std::shared_ptr<platform::display::Sprite>& dotLayer() const { return dotCon_; }
  const std::shared_ptr<platform::display::Image>& ballPicture() const { return ball_; }

 protected:
  JianXieYDY();
  void onFrame(platform::display::Event& event) override;
  void added(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  void build();
  void showCut();
  void disposeCut();
  void syncCrank();
  void placeBall();

  TracerModel model_;
  std::shared_ptr<platform::display::Sprite> layout_, dotCon_, lineBtn_;
  std::shared_ptr<platform::display::MovieClip> gan_, jiandao_;
  std::shared_ptr<platform::display::Image> bg_, tanhuang_, ball_, line_;
  std::shared_ptr<platform::display::TextField> tip_;
  std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
  std::vector<std::shared_ptr<platform::display::Image>> dots_;
  EventUtil::OnClick onCut_;
  bool cutPending_ = false;
};

}  // namespace mech
