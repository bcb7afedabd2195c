/*
 * Offers four buttons that differ only in their quarter turn and keeps at most one of them
 * selected. Each button's id is both the direction it stands for and its place in `_toggleArr`,
 * and `_toggle` points to the selected one or is null. A tap changes the button first; onButton
 * then brings the other buttons and `_toggle` into line and tells the parent. setData sets the
 * same state from a record.
 */
#include "mech/popup/ItemStRotation.h"

#include <numbers>

#include "mech/popup/PopupRowLabel.h"
#include "physics/utils/SkinConfig.h"
#include "platform/ui/HorizontalLayout.h"

namespace mech {

using platform::core::Value;

// The shared_ptr must exist before build, which calls shared_from_this.
std::shared_ptr<ItemStRotation> ItemStRotation::create() {
  auto row = std::shared_ptr<ItemStRotation>(new ItemStRotation());
  row->build();
  return row;
}

void ItemStRotation::build() {
  setName("itemStRotation");
  skin = std::dynamic_pointer_cast<skin::ItemStRotationSkin>(
      physics::SkinConfig::getInstance().getSkinByName(kClassName));
  if (!skin) skin = std::make_shared<skin::ItemStRotationSkin>();
  auto layout = platform::ui::HorizontalLayout::create();
  layout->setGap(skin->laygap);
  layout->setVerticalAlign(platform::ui::Layout::VerticalAlign::Middle);
  setLayout(layout);

  label_ = PopupRowLabel::make(skin->labelFont, skin->labelSize, skin->labelColor, skin->labelAlpha, "right");
  addChild(label_);
  std::weak_ptr<ItemStRotation> weak = std::static_pointer_cast<ItemStRotation>(shared_from_this());
  for (int i = 0; i < 4; ++i) {
    auto button = STrotateBtn::create(skin->tog_up, skin->tog_sel);
    // Must stay equal to the array position, since onButton uses the id as an index.
    button->setId(i);
    button->con->setRotation(i * std::numbers::pi / 2);  // a quarter turn clockwise per id
    // The button holds this listener, so a strong pointer to itself would keep it alive for good.
    std::weak_ptr<STrotateBtn> weakButton = button;
    button->addEventListener(platform::display::Event::CHANGE, [weak, weakButton](platform::display::Event&) {
      auto self = weak.lock();
      auto tapped = weakButton.lock();
      if (self && tapped) self->onButton(*tapped);
    });
    _toggleArr[i] = button;
    addChild(button);
  }
}

void ItemStRotation::onButton(STrotateBtn& tapped) {
  auto* p = parent();
  if (!p) return;
  // The button has already flipped here. With 1 chosen, a tap on 3 clears the others and sends 3;
  // a second tap on 3 finds it unselected and sends -1.
  if (tapped.selected()) {
    for (auto& b : _toggleArr)
      if (b.get() != &tapped) b->setSelected(false);
    _toggle = _toggleArr[tapped.id()];
  } else {
    for (auto& b : _toggleArr) b->setSelected(false);
    _toggle = nullptr;
  }
  Value data = Value::object();
  data["label"] = label_->text();
  data["num"] = tapped.selected() ? tapped.id() : -1;
  p->dispatchEventWith(platform::display::Event::CHANGE, false, platform::core::Body(data));
}

void ItemStRotation::setData(const Value& record) {
  const Value& s = record["slider"];
  const bool enabled = s["def"].toBool();
  // Touch is cut off for the whole row, while only the buttons fade; the label keeps its look.
  setTouchable(enabled);
  for (auto& b : _toggleArr) b->setAlpha(enabled ? 1 : kDisabledAlpha);
  label_->setText(record["info"].isNullish() ? "" : record["info"].toString());
  // A missing direction must not turn into 0, which is a real one. It becomes -1, which like any
  // number outside 0 to 3 matches no button.
  const int chosen = s["springRotation"].isNumber() ? s["springRotation"].toInt() : -1;
  // Cleared first, because the loop sets it only on a match.
  _toggle = nullptr;
  for (auto& b : _toggleArr) {
    b->setSelected(b->id() == chosen);
    if (b->id() == chosen) _toggle = b;
  }
}

}  // namespace mech
