#pragma once
// FreeFallMotion: the evacuated tube. Three small objects (a feather "bird",
// a "block" and a coin "han") lie in a closed glass tube; "invert" turns the
// tube over and lets them fall, "pump out" empties it (3 s of pumping) and
// "let air in" fills it again at once. With air they fall with their own
// accelerations, evacuated all together (TubeFall). No body: they move one
// step a played display frame, so they stand still while paused; the pump
// runs on. Saved: the base record only; a reopened tube is upright, with air
// and at rest.

#include <array>
#include <memory>
#include <string>

#include "experimentalApparatus/EABase.h"
#include "mech/apparatus/freeFall/TubeFall.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/ui/Button.h"

namespace mech {

class FreeFallMotion : public experimentalApparatus::EABase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::FreeFallMotion";
  static constexpr double kPumpMs = 3000;

  static std::shared_ptr<FreeFallMotion> create();
  ~FreeFallMotion() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "FreeFallMotion"; }

  std::optional<Point> footholdGlobalPoint() const override;
  std::optional<Point> dragDropPoint() const override { return Point{-95, -443}; }

  // The two buttons' actions.
  void invert();
  void pump();
  // One display frame of the fall (nothing while paused or at rest).
  void frame();

  // Parts and state, for tests.
  const TubeFall& fall() const { return fall_; }
  bool upright() const { return upright_; }
  bool pumping() const { return pumping_; }
  bool falling() const { return falling_; }
  const std::array<std::shared_ptr<platform::display::Image>, 3>& objects() const { return objects_; }
  const std::shared_ptr<platform::display::MovieClip>& clamp() const { return jia_; }
  const std::shared_ptr<platform::display::MovieClip>& pumpClip() const { return qi_; }
  const std::shared_ptr<platform::ui::Button>& invertButton() const { return daoBtn_; }
  const std::shared_ptr<platform::ui::Button>& pumpButton() const { return chouBtn_; }

 protected:
  FreeFallMotion();
  void added(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  void build();
  void pumpDone();
  void showObjects();
  void setFalling(bool on);
  void stopPumpClip();
  platform::core::TimerQueue* timers() const;

  TubeFall fall_;
  std::array<std::shared_ptr<platform::display::Image>, 3> objects_;
  std::shared_ptr<platform::display::Image> bg_;
  std::shared_ptr<platform::display::MovieClip> jia_, qi_;
  std::shared_ptr<platform::ui::Button> daoBtn_, chouBtn_;
  bool upright_ = true, pumping_ = false, falling_ = false;
  platform::core::TimerQueue::Id pumpTimer_ = 0;
};

}  // namespace mech
