/*
 * Shows material presets as a horizontal list in which a choice acts like a button press. setData
 * turns the record's entries into SetMaterialVo objects that the list holds. When one is selected,
 * onListChange sends a copy of it to the parent and clears the selection, so the same preset can
 * be chosen again straight away. `isChange` marks the time in which the clearing may report, so
 * that this second event is not taken for a choice.
 */
#include "mech/popup/MaterialList.h"

#include <cmath>

#include "mech/popup/MaterialRender.h"
#include "physics/utils/SkinConfig.h"
#include "platform/ui/HorizontalLayout.h"

namespace mech {

using platform::core::Value;

// The row has to be held by a shared_ptr before build calls shared_from_this.
std::shared_ptr<MaterialList> MaterialList::create() {
  auto row = std::shared_ptr<MaterialList>(new MaterialList());
  row->build();
  return row;
}

void MaterialList::build() {
  setName("materialList");
  // Unlike the other rows, this one falls back to its skin's defaults when
  // the skin file has no entry: a popup without its presets would lose the
  // quickest way to set a body's material.
  skin = std::dynamic_pointer_cast<skin::MaterialListSkin>(
      physics::SkinConfig::getInstance().getSkinByName(kClassName));
  if (!skin) skin = std::make_shared<skin::MaterialListSkin>();
  list_ = platform::ui::List::create();
  auto layout = platform::ui::HorizontalLayout::create();
  layout->setGap(skin->laygap);
  layout->setVerticalAlign(platform::ui::Layout::VerticalAlign::Middle);
  list_->setLayout(layout);
  list_->setVerticalScrollPolicy(platform::ui::ScrollContainer::ScrollPolicy::Off);
  list_->setScrollBarDisplayMode(platform::ui::ScrollContainer::ScrollBarDisplayMode::None);
  list_->setWidth(skin->listW);
  list_->setHeight(skin->listH);
  list_->setItemRendererFactory([] { return MaterialRender::create(); });
  // Weak, because the row owns the list and the list owns the listener.
  std::weak_ptr<MaterialList> weak = std::static_pointer_cast<MaterialList>(shared_from_this());
  list_->addEventListener(platform::display::Event::CHANGE, [weak](platform::display::Event&) {
    if (auto self = weak.lock()) self->onListChange();
  });
  addChild(list_);
}

// The counterpart of fromRecord: both must use the same keys, or a field is lost on the way there
// and back.
Value MaterialList::toRecord(const SetMaterialVo& vo) {
  Value e = Value::object();
  e["density"] = vo.density;
  e["dynamicFriction"] = vo.dynamicFriction;
  e["elasticity"] = vo.elasticity;
  e["upIcon"] = vo.upIcon;
  e["downIcon"] = vo.downIcon;
  e["name"] = vo.name;
  e["materialStr"] = vo.materialStr;
  return e;
}

SetMaterialVo MaterialList::fromRecord(const Value& e) {
  // A number that is missing or of another type becomes NaN, so it stays distinct from a real 0,
  // such as a friction of 0.
  auto num = [&](const char* key) { return e[key].isNumber() ? e[key].toNumber() : NAN; };
  auto text = [&](const char* key) { return e[key].isNullish() ? std::string() : e[key].toString(); };
  SetMaterialVo vo;
  vo.density = num("density");
  vo.dynamicFriction = num("dynamicFriction");
  vo.elasticity = num("elasticity");
  vo.upIcon = text("upIcon");
  vo.downIcon = text("downIcon");
  vo.name = text("name");
  vo.materialStr = text("materialStr");
  return vo;
}

void MaterialList::setData(const Value& record) {
  if (!list_) return;
  std::vector<platform::core::Body> entries;
  // Data that is neither an array nor an object gives no entries, which empties the list instead
  // of leaving the last presets in place.
  const Value& data = record["data"];
  for (std::size_t i = 0; (data.isArray() || data.isObject()) && i < data.size(); ++i)
    entries.emplace_back(std::make_shared<SetMaterialVo>(fromRecord(data[i])));
  // A new provider clears the selection; nobody needs to hear that.
  list_->setDataProvider(std::move(entries), false);
}

// There is no left label to size here; the call is used to stretch the list to its parent instead.
// It only grows: a list of 400 in a parent of 520 becomes 520, and in one of 300 stays 400. The
// row must already have its parent, or nothing happens.
void MaterialList::setLeftWidth(double) {
  if (!list_ || !parent()) return;
  const double w = parent()->width();
  if (w > list_->width()) list_->setWidth(w);
}

void MaterialList::onListChange() {
  // The clearing below reports too: that echo is ours, not the user's.
  if (isChange) {
    isChange = false;
    return;
  }
  // Raised before the clearing, which calls this method again from within. A tap on entry 2 sets
  // the flag, sends the preset and clears; the inner call finds the flag, lowers it and returns,
  // ready for the next tap.
  isChange = true;
  // Null when nothing is selected, in which case nothing is sent. Listeners get a copy, so
  // changing it leaves the preset in the list as it was.
  auto vo = list_->selectedItem().object<SetMaterialVo>();
  if (vo && parent())
    parent()->dispatchEventWith(platform::display::Event::CHANGE, false,
                                platform::core::Body(std::make_shared<SetMaterialVo>(*vo)));
  // A listener may have refilled the list during the dispatch, which leaves no selection. No
  // clearing follows then to lower the flag, so it is lowered by hand; otherwise the next tap
  // would be swallowed.
  if (list_->selectedIndex() >= 0)
    list_->clearSelection();
  else
    isChange = false;
}

}  // namespace mech
