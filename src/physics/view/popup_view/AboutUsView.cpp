/*
 * Lays out the about pane from top to bottom: the badge with the logo on it, then a fixed
 * background with the scrolling text panel over it. All positions follow from the logo's size and
 * the height given to create().
 */
#include "physics/view/popup_view/AboutUsView.h"

#include "physics/base/BaseScale9Image.h"
#include "physics/manager/TextureStr.h"
#include "physics/view/popup_view/PopupViewAbstract.h"

namespace physics {

namespace {
constexpr double kBelowLogo = 50;
constexpr double kBottomRoom = 200;
constexpr double kTextSize = 25;
constexpr double kTextNarrower = 50;
}  // namespace

std::shared_ptr<AboutUsView> AboutUsView::create(double h) {
  auto view = std::shared_ptr<AboutUsView>(new AboutUsView());
  view->init(h);
  return view;
}

void AboutUsView::init(double h) {
  const double width = PopupViewAbstract::BUTTON_WIDTH;
  logo_ = getImage(TextureStr::TEXTURE_ATLAS1, getLocaleString("logo"));
  logo_->setX((width - logo_->width()) / 2);
  logo_->setY(kLogoBadgePad);
  badge_ = platform::display::Canvas::create();
  badge_->setTouchable(false);
  auto& g = badge_->graphics();
  g.beginFill(kLogoBadgeColour);
  // Surrounds the logo by 16 on each side: a logo of 200 by 60 gets a badge of 232 by 92.
  g.drawRoundRect(logo_->x() - kLogoBadgePad, 0, logo_->width() + 2 * kLogoBadgePad,
                  logo_->height() + 2 * kLogoBadgePad, kLogoBadgeCorner, kLogoBadgeCorner);
  g.endFill();
  addChild(badge_);
  addChild(logo_);
  const double logoH = logo_->height() + 2 * kLogoBadgePad;

  // For h 1000 and a badge 92 high this is 708; the panel then ends at 92 + 50 + 708 = 850. A
  // small h gives 0, not a negative height.
  const double panelH = std::max(0.0, h - logoH - kBottomRoom);
  auto bg = BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, "text_input"));
  bg->setWidth(width);
  bg->setHeight(panelH);
  bg->setY(logoH + kBelowLogo);
  addChild(bg);

  panel_ = BasePanelScreen::create();
  panel_->setSize(width, panelH);
  panel_->setY(bg->y());
  addChild(panel_);
  // Height 0 is only a start: wrapping and vertical auto-size let the text grow, and the panel
  // scrolls it.
  text_ = platform::display::TextField::create(width - kTextNarrower, 0, getLocaleString("about_us_content"));
  text_->setFontName("Verdana");
  text_->setFontSize(kTextSize);
  text_->setColor(0x333333);
  text_->setHAlign("left");
  text_->setVAlign("top");
  text_->setWordWrap(true);
  text_->setAutoSize(platform::display::TextField::AutoSize::Vertical);
  text_->setX(kTextNarrower / 2);
  panel_->content()->addChild(text_);
}

}  // namespace physics
