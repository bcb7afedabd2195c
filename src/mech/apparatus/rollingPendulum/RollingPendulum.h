#pragma once
// RollingPendulum: a wheel on two strings winding down and up again, shown by
// its prepared animation, looping at 0.7 of the library's frame rate. It
// freezes on its frame while the simulation is paused and goes on from
// there; until the library has loaded it shows only its clear 531 x 696
// area. Saved: the base record only; a reopened one starts afresh.

#include <memory>
#include <string>

#include "mech/base/PhysicsBase.h"
#include "tavra/movie/ZClip.h"

namespace mech {

class RollingPendulum : public PhysicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::RollingPendulum";
  static constexpr const char* kLibrary = "RollingPendulum.zmc";
  static constexpr double kTimeScale = 0.7;

  static std::shared_ptr<RollingPendulum> create();
  ~RollingPendulum() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "RollingPendulum"; }

  const std::shared_ptr<tavra::ZClip>& gen() const { return gen_; }

 protected:
  RollingPendulum();
  void onFrame(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  void build();
  void onLoaded(const std::shared_ptr<tavra::ZClip>& root);

  std::shared_ptr<tavra::ZClip> gen_;
  bool paused_ = false;
};

}  // namespace mech
