#pragma once
// SpringSystem: resonance of two spring–mass systems driven by a motor. A
// switch turns the motor on and off and a knob sets its speed (0 to 40);
// two heads move up and down and each mass, hung between an upper spring on
// its head and a lower one on the base, swings strongly near its own speed
// (25 left, 15 right) and hardly at all far from it. No body: it moves by
// its model one step per played frame, so it stands still while paused.
// Saved: the base record and the optional keys "knob" (the dial, 0 to 100)
// and "isOpen" (absent: 0 and off).

#include <array>
#include <memory>
#include <string>

#include "experimentalApparatus/EABase.h"
#include "mech/util/EventUtil.h"
#include "mech/apparatus/resonance/ResonanceModel.h"
#include "mech/apparatus/resonance/SpringSyBtn.h"
#include "mech/apparatus/resonance/SpringSyComp.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace mech {

class SpringSystem : public experimentalApparatus::EABase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::SpringSystem";

  static std::shared_ptr<SpringSystem> create();
  ~SpringSystem() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "SpringSystem"; }

  Value getData() override;
  void setData(const Value& record) override;

  // The switch, and one knob move of n (±2 a finger move).
  void toggleSwitch();
  void turnKnob(double n);
  // One display frame: a model step and a redraw while the simulation plays.
  void frame();

  const ResonanceModel& model() const { return model_; }
  const std::shared_ptr<SpringSyBtn>& knob() const { return knob_; }
  const std::shared_ptr<platform::display::Quad>& switchArea() const { return switchArea_; }
  const std::shared_ptr<platform::display::MovieClip>& switchClip() const { return switchClip_; }
  const std::shared_ptr<platform::display::TextField>& speedText() const { return speedText_; }
  const std::array<std::shared_ptr<platform::display::Image>, 2>& massPictures() const { return masses_; }
  const std::array<std::shared_ptr<SpringSyComp>, 4>& springs() const { return springs_; }

 protected:
  SpringSystem();
  void added(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  void build();
  void redraw();
  void drawBelt(int i);
  void showSpeed();

  ResonanceModel model_;
  std::shared_ptr<platform::display::Sprite> comp_;
  std::array<std::shared_ptr<platform::display::Canvas>, 2> belts_;
  std::shared_ptr<platform::display::MovieClip> switchClip_;
  std::shared_ptr<SpringSyBtn> knob_;
  std::shared_ptr<platform::display::Quad> switchArea_;
  std::array<std::shared_ptr<platform::display::Image>, 2> heads_, masses_;
  std::array<std::shared_ptr<SpringSyComp>, 4> springs_;
  std::shared_ptr<platform::display::TextField> speedText_;
  EventUtil::OnClick onSwitch_;
  double fingerX_ = 0;
};

}  // namespace mech
