/*
 * Builds a button from two stacked pictures and keeps its on/off state. create constructs the
 * object and then runs build, which finds the pictures, centres them on con and installs the touch
 * listener. That listener goes through setSelected, so the flag and the visible picture change
 * together whether the change comes from a touch or from code.
 */
#include "mech/popup/STrotateBtn.h"

#include "assets/EmbeddedAssets.h"
#include "mech/popup/PopupRowLabel.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

namespace mech {

namespace {

// The built-in pictures, registered with the resource manager on first use.
std::shared_ptr<platform::display::Image> builtIn(const char* name) {
  auto& manager = physics::RManager::getInstance();
  // Once the lookup succeeds, later calls skip the registration. If the picture or its descriptor
  // is absent, nothing is registered.
  if (!manager.getTexture(STrotateBtn::kAtlas, name)) {
    auto picture = assets::EmbeddedAssets::atlasPicture(STrotateBtn::kAtlas);
    auto descriptor = assets::EmbeddedAssets::atlasDescriptor(STrotateBtn::kAtlas);
    if (picture && descriptor)
      manager.addTextureAtlas(STrotateBtn::kAtlas, physics::Picture::encoded(*picture), *descriptor);
  }
  return manager.getImage(STrotateBtn::kAtlas, name);
}

}  // namespace

std::shared_ptr<STrotateBtn> STrotateBtn::create(const std::optional<std::string>& upName,
                                                 const std::optional<std::string>& downName) {
  auto button = std::shared_ptr<STrotateBtn>(new STrotateBtn());
  button->build(upName, downName);
  return button;
}

void STrotateBtn::build(const std::optional<std::string>& upName,
                        const std::optional<std::string>& downName) {
  setName("STrotateBtn");
  up = upName ? PopupRowLabel::image(*upName) : builtIn(kUp);
  down = downName ? PopupRowLabel::image(*downName) : builtIn(kSelected);
  con = platform::display::Sprite::create();
  // The touch square follows the height alone: a picture 60 high gives a side of 80, 10 more above
  // and below.
  const double side = up->height() + 20;
  auto area = PopupRowLabel::area(side, side);
  area->setPivotX(side / 2);
  area->setPivotY(side / 2);
  con->addChild(area);
  for (auto& picture : {up, down}) {
    picture->setPivotX(picture->width() / 2);
    picture->setPivotY(picture->height() / 2);
    // Touches pass through the pictures to the square behind them.
    picture->setTouchable(false);
    con->addChild(picture);
  }
  down->setVisible(false);
  // This offset cancels the centre pivots: an up picture of 60 by 40 puts con at (30, 20), so its
  // corner lies at the button's origin.
  con->setX(up->width() / 2);
  con->setY(up->height() / 2);
  addChild(con);
  addEventListener(platform::display::TouchEvent::TOUCH, [this](platform::display::Event& e) {
    auto& touch = static_cast<platform::display::TouchEvent&>(e);
    if (!touch.getTouch(*this, platform::display::TouchPhase::Ended)) return;
    // Flipped before the event goes out, so a listener reads the new state.
    setSelected(!_selected);
    dispatchEventWith(platform::display::Event::CHANGE);
  });
}

void STrotateBtn::setSelected(bool on) {
  _selected = on;
  down->setVisible(on);
  up->setVisible(!on);
}

}  // namespace mech
