/*
 * Stacks a black backdrop, the canvas and the back button in that order, then works through two
 * notifications: one asks for the drawing on arrival, the other leaves the screen.
 */
#include "physics/view/equipment/ElecSchematicView.h"

#include "physics/data/AppStr.h"
#include "physics/manager/TextureStr.h"
#include "platform/display/Quad.h"
#include "platform/mvc/Facade.h"

namespace physics {

using platform::display::Event;

std::shared_ptr<ElecSchematicView> ElecSchematicView::create() {
  auto view = std::shared_ptr<ElecSchematicView>(new ElecSchematicView());
  view->init();
  return view;
}

void ElecSchematicView::init() {
  const double width = 2048, height = AppStr::H();
  setClipRect(platform::display::Rectangle{0, 0, width, height});
  addChild(platform::display::Quad::create(width, height, 0x000000));
  elecSP = platform::display::Sprite::create();
  addChild(elecSP);

  back_ = BaseButton::create();
  back_->setDefaultIcon(getImage(TextureStr::TEXTURE_ATLAS1, "back_up"));
  auto down = getImage(TextureStr::TEXTURE_ATLAS1, "back_down");
  back_->setDownSkin(down);
  back_->setX(kButtonMargin);
  // Measured from the pressed skin's height, so that skin's lower edge ends 50 units above the
  // bottom of the screen.
  back_->setY(height - down->height() - kButtonMargin);
  addChild(back_);
  back_->addEventListener(Event::TRIGGERED, [](Event&) {
    platform::mvc::Facade::current().sendNotification("COME_BODY_SCREEN");
  });
  addEventListener(Event::ADDED_TO_STAGE, [this](Event& e) {
    // Only the screen's own arrival counts; an event whose target is another object must not
    // request the drawing again.
    if (e.target() != this) return;
    platform::mvc::Facade::current().sendNotification(SHOW_SCHEMATIC_COMMAND, platform::core::Body(elecSP));
  });
}

}  // namespace physics
