/*
 * Builds a labelled row of radio buttons and reports the chosen position to the parent. build
 * makes the lasting parts, the label and the toggle group, while setData throws away the buttons
 * and makes new ones from names_. The flag canDis links setData with onGroupChange: while it is
 * false, changes of the group are not passed on.
 */
#include "mech/popup/QxButtonGroup.h"

#include "mech/event/GroupListEvent.h"
#include "mech/util/ControlsViewUtil.h"
#include "mech/popup/GroupList2.h"
#include "mech/popup/PopupRowLabel.h"
#include "physics/utils/SkinConfig.h"
#include "platform/ui/HorizontalLayout.h"

namespace mech {

using platform::core::Value;

std::shared_ptr<QxButtonGroup> QxButtonGroup::create(std::vector<std::string> names) {
  auto row = std::shared_ptr<QxButtonGroup>(new QxButtonGroup());
  row->build(std::move(names));
  return row;
}

void QxButtonGroup::build(std::vector<std::string> names) {
  setName("qxButtonGroup");
  skin = std::dynamic_pointer_cast<skin::QxButtonGroupSkin>(
      physics::SkinConfig::getInstance().getSkinByName(kClassName));
  if (!skin) skin = std::make_shared<skin::QxButtonGroupSkin>();
  names_ = names.empty() ? GroupList2::defaultNames() : std::move(names);
  auto layout = platform::ui::HorizontalLayout::create();
  layout->setGap(kGap);
  layout->setVerticalAlign(platform::ui::Layout::VerticalAlign::Middle);
  setLayout(layout);
  labelLeft = ControlsViewUtil::createLabel(skin->labelFont, unsigned(skin->labelSize),
                                            static_cast<std::uint32_t>(skin->labelColor) & 0xFFFFFF, "right");
  labelLeft->setAlpha(skin->labelAlpha);
  labelLeft->setTouchable(false);
  addChild(labelLeft);
  btnGroup = platform::ui::ToggleGroup::create();
  // The group belongs to the row, so a strong pointer in its listener would keep both alive for
  // good.
  std::weak_ptr<QxButtonGroup> weak = std::static_pointer_cast<QxButtonGroup>(shared_from_this());
  btnGroup->addEventListener(platform::display::Event::CHANGE, [weak](platform::display::Event&) {
    if (auto self = weak.lock()) self->onGroupChange();
  });
}

// New names show only from the next setData, which makes the buttons; an empty list keeps the
// present names. The two numbers are not used.
void QxButtonGroup::construct(const std::vector<std::string>& names, int, int) {
  if (!names.empty()) names_ = names;
}

void QxButtonGroup::setData(const Value& record) {
  // Lowered while the buttons are replaced, so that a change the group raises meanwhile does not
  // reach the parent as a choice.
  canDis = false;
  labelLeft->setText(record["textLeft"].isNullish() ? "" : record["textLeft"].toString());
  for (auto& r : radios_) {
    // Each button is held by the group, the display list and radios_, and has to leave all three.
    btnGroup->removeItem(r.get());
    if (r->parent() == this) removeChild(r.get());
  }
  radios_.clear();
  const std::string font = skin->radioLabelFont;
  const unsigned size = unsigned(skin->radioLabelSize);
  const auto color = static_cast<std::uint32_t>(skin->radioLabelColor) & 0xFFFFFF;
  for (const auto& name : names_) {
    auto params = platform::ui::Radio::defaultParams();
    // Captures copies, since the factory may be called after these locals are gone.
    params.labelFactory = [font, size, color] {
      return ControlsViewUtil::createITextRenderer(font, size, color);
    };
    params.gap = kIconGap;
    params.defaultIcon = platform::ui::Skins::image(PopupRowLabel::texture(skin->radioDefIcon));
    params.defaultSelectedIcon = platform::ui::Skins::image(PopupRowLabel::texture(skin->radioSelectIcon));
    // The up, down and hover states share one picture, so a button's look depends only on whether
    // it is selected.
    params.selectedUpIcon = params.selectedDownIcon = params.selectedHoverIcon = params.defaultSelectedIcon;
    params.upIcon = params.downIcon = params.hoverIcon = params.defaultIcon;
    auto radio = platform::ui::Radio::create(params);
    radio->setLabel(name);
    btnGroup->addItem(radio);
    addChild(radio);
    radios_.push_back(radio);
  }
  // Raised before the selection below, so that the record's own choice is reported like a tap.
  canDis = true;
  // A missing or non-numeric index becomes -1. With four names, 0 to 3 are selected; -1 or 4
  // selects nothing here.
  const int chosen = record["selectedIndex"].isNumber() ? record["selectedIndex"].toInt() : -1;
  if (chosen >= 0 && chosen < int(radios_.size())) btnGroup->setSelectedIndex(chosen);
}

void QxButtonGroup::onGroupChange() {
  if (!canDis) return;
  auto* p = parent();
  if (!p) return;
  Value data = Value::object();
  data["selected"] = btnGroup->selectedIndex();
  // This is the row's label text, not the name of the chosen button; the parent gets the choice as
  // a position.
  data["label"] = labelLeft->text();
  GroupListEvent event(GroupListEvent::WOODSLOPES_PLANE_LIST, false, platform::core::Body(data));
  p->dispatchEvent(event);
}

}  // namespace mech
