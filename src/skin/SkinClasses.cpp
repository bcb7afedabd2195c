/*
 * Builds the table that pairs each skin class's name with a factory for it. A new skin class needs
 * its header included and an entry added here to be listed.
 */
#include "skin/SkinClasses.h"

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
// `T` must declare kClassName and derive from BaseMechanicsUiSkin; each call of the factory makes
// a separate object.
template <class T>
std::pair<std::string, SkinClasses::Factory> entry() {
  return {T::kClassName, [] { return std::make_shared<T>(); }};
}
}  // namespace

const std::vector<std::pair<std::string, SkinClasses::Factory>>& SkinClasses::all() {
  // Built on the first call and kept, so the returned reference stays valid.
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

}  // namespace skin
