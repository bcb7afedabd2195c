#pragma once
// AboutUsView: the settings popup's about pane: the logo of the language
// (the picture the "logo" text names) over a scrolling panel with the about
// text. Built for a height h (stage units); it sends nothing. The logo is
// drawn light for the header, so it stands on a badge of the header's navy
// here, not on the pane's light grey.

#include <memory>

#include "physics/base/BasePanelScreen.h"
#include "physics/base/BaseSprite.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace physics {

class AboutUsView : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.popup_view::AboutUsView";

  static std::shared_ptr<AboutUsView> create(double h);
  // The badge under the logo: its tone, the room around the logo, its corner.
  static constexpr std::uint32_t kLogoBadgeColour = 0x2E4A62;
  static constexpr double kLogoBadgePad = 16, kLogoBadgeCorner = 24;

  const std::shared_ptr<platform::display::Image>& logo() const { return logo_; }
  const std::shared_ptr<platform::display::Canvas>& logoBadge() const { return badge_; }
  const std::shared_ptr<platform::display::TextField>& aboutText() const { return text_; }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "AboutUsView"; }

 private:
  AboutUsView() = default;
  void init(double h);

  std::shared_ptr<platform::display::Image> logo_;
  std::shared_ptr<platform::display::Canvas> badge_;
  std::shared_ptr<platform::display::TextField> text_;
  std::shared_ptr<BasePanelScreen> panel_;
};

}  // namespace physics
