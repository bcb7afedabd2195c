/*
 * Joins a label to a switch whose look comes from skin pictures. The switch alone holds the on/off
 * state; its change event, whether from a tap or from setData, leads to onChange, which passes the
 * state on to the parent together with the label's text. That text is all the event says about
 * which row sent it.
 */
#include "mech/popup/ItemToggle.h"

#include "mech/popup/PopupRowLabel.h"
#include "physics/utils/SkinConfig.h"
#include "platform/ui/HorizontalLayout.h"

namespace mech {

using platform::core::Value;

// build needs a shared_ptr that already owns the row, as it calls shared_from_this, so it cannot
// run in the constructor.
std::shared_ptr<ItemToggle> ItemToggle::create() {
  auto row = std::shared_ptr<ItemToggle>(new ItemToggle());
  row->build();
  return row;
}

void ItemToggle::build() {
  setName("itemToggle");
  skin = std::dynamic_pointer_cast<skin::ItemToggleSkin>(
      physics::SkinConfig::getInstance().getSkinByName(kClassName));
  // Stands in when the entry is absent or of another type, so the skin can be read below without a
  // check.
  if (!skin) skin = std::make_shared<skin::ItemToggleSkin>();
  auto layout = platform::ui::HorizontalLayout::create();
  layout->setGap(skin->laygap);
  layout->setVerticalAlign(platform::ui::Layout::VerticalAlign::Middle);
  setLayout(layout);

  label_ = PopupRowLabel::make(skin->labelFont, skin->labelSize, skin->labelColor, skin->labelAlpha, "left");
  addChild(label_);

  platform::ui::ToggleSwitchParams params;
  params.showLabels = false;
  params.thumb.defaultSkin = platform::ui::Skins::image(PopupRowLabel::texture(skin->thumbUp));
  auto down = PopupRowLabel::texture(skin->thumbDown);
  // Without a picture for the pressed thumb, the normal one is used for both states.
  params.thumb.downSkin = down ? platform::ui::Skins::image(down) : params.thumb.defaultSkin;
  // The pictures are the switch's look; its own track only takes the touches.
  params.onTrack.defaultSkin = platform::ui::Skins::quad(skin->toggleW, skin->toggleH, 0, 0);
  params.onTrack.downSkin = {};
  toggle_ = QxMechToggleSwitch::create(PopupRowLabel::image(skin->toggleOpen),
                                       PopupRowLabel::image(skin->toggleClose), params);
  addChild(toggle_);
  toggle_->setSelected(false);
  toggle_->offerOnOffImg(skin->togOff_x, skin->togOff_y);
  toggle_->setSize(skin->toggleW, skin->toggleH);
  // The listener is added last, so setting the starting state above is not reported. It holds the
  // row weakly, because the row owns the switch.
  std::weak_ptr<ItemToggle> weak = std::static_pointer_cast<ItemToggle>(shared_from_this());
  toggle_->addEventListener(platform::display::Event::CHANGE, [weak](platform::display::Event&) {
    if (auto self = weak.lock()) self->onChange();
  });
}

void ItemToggle::onChange() {
  auto* p = parent();
  // Without a parent there is nobody to tell; the switch keeps its new state all the same.
  if (!p) return;
  Value data = Value::object();
  data["label"] = label_->text();
  // A boolean, although other rows send a number under this key.
  data["num"] = toggle_->isSelected();
  p->dispatchEventWith(platform::display::Event::CHANGE, false, platform::core::Body(data));
}

// For example, a row labelled "A" that is off and gets a record with "B" and on reports "A" with
// true, and only then shows "B".
void ItemToggle::setData(const Value& record) {
  // The switch first: a change it reports carries the label shown until now.
  toggle_->setSelected(record["def"].toBool());
  label_->setText(record["info"].isNullish() ? "" : record["info"].toString());
}

}  // namespace mech
