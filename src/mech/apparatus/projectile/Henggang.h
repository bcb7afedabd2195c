#pragma once
// Henggang: the projectile board's movable catching bar: a horizontal
// aluminium bar of 752 × 50 px that slides up and down on the board. It
// dispatches, for every touch on it, a plain event named by the touch's
// phase ("began", "moved", "ended"); no popup opens for it.

#include <memory>

#include "mech/body/Box.h"
#include "platform/display/Image.h"

namespace mech {

class Henggang : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.pingpao::Henggang";
  static constexpr double kWidth = 752, kHeight = 50;
  // The skin picture's top edge and the catching strip's top, below the centre.
  static constexpr double kSkinTop = -35;

  static std::shared_ptr<Henggang> create(const std::shared_ptr<platform::display::Image>& skin);
  ~Henggang() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Henggang"; }

  void init() override;
  void destory() override;

 protected:
  explicit Henggang(const std::shared_ptr<platform::display::Image>& skin);

 private:
  std::shared_ptr<platform::display::Image> skin_;
};

}  // namespace mech
