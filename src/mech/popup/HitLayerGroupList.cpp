/*
 * Shows the collision layers as a row of tick entries and turns ticks back into layer numbers.
 * Building takes the measures from the skin and leaves the label, the list and its change listener
 * to the base row. Filling works out from the record which layers are on, then hands the base the
 * names and the list the chosen positions, with `canDis` lowered so that nothing is reported. A
 * later tap reaches selectionChanged through the base, which sends the whole set of ticked layers
 * rather than the one that flipped. Layers count from 1 in records and events, list positions from
 * 0.
 */
#include "mech/popup/HitLayerGroupList.h"

#include <algorithm>

#include "mech/event/GroupListEvent.h"
#include "mech/popup/ToggleMaterialRender.h"
#include "physics/model/Locale.h"
#include "physics/utils/SkinConfig.h"

namespace mech {

using platform::core::Value;

// The row must be owned by a shared_ptr before build runs, because buildRow calls
// shared_from_this.
std::shared_ptr<HitLayerGroupList> HitLayerGroupList::create() {
  auto row = std::shared_ptr<HitLayerGroupList>(new HitLayerGroupList());
  row->build();
  return row;
}

void HitLayerGroupList::build() {
  setName("hitLayerGroupList");
  skin = std::dynamic_pointer_cast<skin::HitLayerGroupListSkin>(
      physics::SkinConfig::getInstance().getSkinByName(kClassName));
  if (!skin) skin = std::make_shared<skin::HitLayerGroupListSkin>();
  auto rendererSkin = std::dynamic_pointer_cast<skin::ToggleMaterialRenderSkin>(
      physics::SkinConfig::getInstance().getSkinByName(ToggleMaterialRender::kClassName));
  // The pitch of the entries needs the renderer's width before any renderer exists, so it is read
  // from the renderer's own skin, or from that skin's defaults.
  const double rendererWidth =
      rendererSkin ? rendererSkin->thisWidth : skin::ToggleMaterialRenderSkin().thisWidth;
  buildRow(
      skin->laygap, skin->labelFont, skin->labelSize, skin->labelColor, skin->labelAlpha, skin->list_laygap,
      true, skin->list_listW, skin->list_listH, [] { return ToggleMaterialRender::create(); }, rendererWidth);
}

void HitLayerGroupList::setData(const Value& record) {
  canDis = false;
  std::vector<int> layers;
  const Value& arr = record["selectedArr"];
  // An empty list is kept and ticks nothing; only a record without a list falls back to layer 1.
  if (arr.isArray() || arr.isObject()) {
    for (std::size_t i = 0; i < arr.size(); ++i) layers.push_back(arr[i].toInt());
  } else {
    layers = {1};
  }
  std::vector<std::string> names;
  std::vector<bool> selected;
  std::vector<int> indices;
  for (int p = 0; p < kLayers; ++p) {
    names.push_back(physics::Locale::getInstance().formatted("layer_group", {std::to_string(p + 1)}));
    // Walking the fixed layers rather than the record drops unknown numbers and duplicates: {3, 3,
    // 7} ticks layer 3 alone, at position 2.
    const bool on = std::find(layers.begin(), layers.end(), p + 1) != layers.end();
    selected.push_back(on);
    if (on) indices.push_back(p);
  }
  fill(record["textLeft"].isNullish() ? "" : record["textLeft"].toString(), names, selected);
  list_->setSelectedIndices(indices, false);
  canDis = true;
}

std::vector<int> HitLayerGroupList::getSelectedArr() const {
  std::vector<int> layers;
  for (int i : list_->selectedIndices()) layers.push_back(i + 1);
  // Sorting makes the result independent of the order in which the list hands out its positions.
  std::sort(layers.begin(), layers.end());
  return layers;
}

void HitLayerGroupList::selectionChanged() {
  Value data = Value::object();
  Value arr = Value::array();
  for (int layer : getSelectedArr()) arr.push(layer);
  data["selectedArr"] = arr;
  report(GroupListEvent::Group_List, data);
}

}  // namespace mech
