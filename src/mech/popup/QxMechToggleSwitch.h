#pragma once
// QxMechToggleSwitch: the on/off switch of the popup rows and the settings
// panel: an off picture, and over it an on picture that shows from its left
// edge to the thumb's centre. After a touch ends on it the switch takes no
// further touches until the next frame, when it lays out its tracks again,
// so two taps within one frame flip it once.

#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/ui/ToggleSwitch.h"

namespace mech {

class QxMechToggleSwitch : public platform::ui::ToggleSwitch {
 public:
  // onImg, offImg: the pictures; params: thumb and (invisible) track of the control.
  static std::shared_ptr<QxMechToggleSwitch> create(std::shared_ptr<platform::display::Image> onPicture,
                                                    std::shared_ptr<platform::display::Image> offPicture,
                                                    const platform::ui::ToggleSwitchParams& params);

  // Places both pictures at (x, y) inside the switch.
  void offerOnOffImg(double x, double y);

  const std::shared_ptr<platform::display::Sprite>& onImg() const { return onImg_; }
  const std::shared_ptr<platform::display::Sprite>& offImg() const { return offImg_; }
  const platform::display::Rectangle& mkOn() const { return mkOn_; }
  bool isDown() const { return isDown_; }

  std::string className() const override { return "QxMechToggleSwitch"; }

 protected:
  QxMechToggleSwitch(std::shared_ptr<platform::display::Image> onPicture,
                     std::shared_ptr<platform::display::Image> offPicture,
                     const platform::ui::ToggleSwitchParams& params);
  void layoutTracks() override;
  void onTouch(platform::display::TouchEvent& e) override;

 private:
  std::shared_ptr<platform::display::Sprite> onImg_, offImg_;
  platform::display::Rectangle mkOn_;
  bool isDown_ = false;
  platform::display::EventDispatcher::ListenerId frameListener_ = 0;
};

}  // namespace mech
