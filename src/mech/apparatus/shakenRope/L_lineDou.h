#pragma once
// L_lineDou: a rope shaken by hand, shown by two prepared animations: shaken
// upwards first, or downwards first. Taps (touches that never stray more
// than 30 units) cycle: upward shaking, downward shaking, rest (the upward
// picture standing at its second frame), upward again. The rope is tied to
// a post beyond its fixed end, outside the tap area: no control, so a double
// tap there opens its panel. The visible clip
// stands still while the simulation is paused. Saved with the base record
// only: a reopened one stands at rest.

#include <cstdint>
#include <memory>
#include <string>

#include "experimentalApparatus/EABase.h"
#include "mech/util/EventUtil.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"

namespace mech {

class L_lineDou : public experimentalApparatus::EABase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::L_lineDou";
  static constexpr double kFps = 60;

  static std::shared_ptr<L_lineDou> create();
  ~L_lineDou() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "L_lineDou"; }

  // One tap: the next step of the cycle.
  void tap();
  // One display frame: the visible clip on or off the animation clock.
  void frame();

  int flag() const { return flag_; }
  const std::shared_ptr<platform::display::MovieClip>& updou() const { return updou_; }
  const std::shared_ptr<platform::display::MovieClip>& downdou() const { return downdou_; }
  const std::shared_ptr<platform::display::Image>& hit() const { return hit_; }
  const std::shared_ptr<platform::display::Canvas>& post() const { return post_; }

  // The post: its size, colours and the height of the rope's fixed end in
  // the upward clip (a fraction of its height).
  static constexpr double kPostWidth = 28, kPostHeight = 180, kRopeAt = 0.65;
  static constexpr std::uint32_t kPostColour = 0x8A99A8, kPostEdge = 0x5E6B78;

 protected:
  L_lineDou();
  void added(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  void build();
  void showPlaying(const std::shared_ptr<platform::display::MovieClip>& on,
                   const std::shared_ptr<platform::display::MovieClip>& off);

  std::shared_ptr<platform::display::MovieClip> updou_, downdou_;
  std::shared_ptr<platform::display::Image> hit_;
  std::shared_ptr<platform::display::Canvas> post_;
  int flag_ = 1;
  EventUtil::OnClick onTap_;
  bool attached_ = false;
};

}  // namespace mech
