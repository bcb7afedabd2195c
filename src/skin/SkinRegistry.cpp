/*
 * Turns a class name given as text into a new skin-parameter object, through one fixed table of
 * name and factory pairs that both the lookup and the listing walk in order.
 */
#include "skin/SkinRegistry.h"

#include <functional>
#include <utility>

#include "skin/HitLayerGroupListSkin.h"
#include "skin/ItemSliderSkin.h"
#include "skin/ItemStRotationSkin.h"
#include "skin/ItemToggleSkin.h"
#include "skin/MaterialListSkin.h"
#include "skin/MaterialRenderSkin.h"
#include "skin/MechanicPopupBaseSkin.h"
#include "skin/QxButtonGroupSkin.h"
#include "skin/ToggleMaterialRenderSkin.h"
#include "skin/ToolsMenuSkin.h"
#include "skin/WoodSlopesPlanePopupSkin.h"

namespace skin {

namespace {
using Factory = std::function<std::shared_ptr<BaseMechanicsUiSkin>()>;

// T needs a kClassName, a default constructor and BaseMechanicsUiSkin as its base, or the entry
// does not compile.
template <class T>
std::pair<std::string, Factory> entry() {
  return {T::kClassName, [] { return std::make_shared<T>(); }};
}

// Built on the first call and shared after that; a new skin class becomes known by one more entry
// here.
const std::vector<std::pair<std::string, Factory>>& table() {
  static const std::vector<std::pair<std::string, Factory>> t = {
      entry<ItemToggleSkin>(),        entry<ItemSliderSkin>(),
      entry<MechanicPopupBaseSkin>(), entry<HitLayerGroupListSkin>(),
      entry<ItemStRotationSkin>(),    entry<MaterialListSkin>(),
      entry<QxButtonGroupSkin>(),     entry<WoodSlopesPlanePopupSkin>(),
      entry<MaterialRenderSkin>(),    entry<ToggleMaterialRenderSkin>(),
      entry<ToolsMenuSkin>(),
  };
  return t;
}
}  // namespace

std::shared_ptr<BaseMechanicsUiSkin> SkinRegistry::create(const std::string& qualifiedClassName) {
  // The match is exact and case-sensitive, and a hit runs the factory anew, so two calls give two
  // separate objects.
  for (const auto& [name, make] : table())
    if (name == qualifiedClassName) return make();
  return nullptr;
}

std::vector<std::string> SkinRegistry::names() {
  std::vector<std::string> out;
  for (const auto& e : table()) out.push_back(e.first);
  return out;
}

}  // namespace skin
