/*
 * Builds a button from display objects, one for each state, with a fixed label size and colour.
 * The quantity fields stay empty here.
 */
#include "mech/apparatus/dataTable/FTitle.h"

namespace mech {

std::shared_ptr<FTitle> FTitle::create(std::shared_ptr<platform::display::DisplayObject> upState,
                                       const std::string& label,
                                       std::shared_ptr<platform::display::DisplayObject> downState,
                                       std::shared_ptr<platform::display::DisplayObject> overState,
                                       std::shared_ptr<platform::display::DisplayObject> disabledState) {
  platform::ui::ButtonParams params;
  // A picture that was not given leaves the skin null instead of wrapping a null object. The
  // normal state reuses this same skin below.
  params.defaultSkin = upState ? platform::ui::Skins::object(upState) : nullptr;
  params.upSkin = params.defaultSkin;
  params.downSkin = downState ? platform::ui::Skins::object(downState) : nullptr;
  params.hoverSkin = overState ? platform::ui::Skins::object(overState) : nullptr;
  params.disabledSkin = disabledState ? platform::ui::Skins::object(disabledState) : nullptr;
  params.size = kLabelSize;
  params.color = kLabelColour;
  auto button = std::shared_ptr<FTitle>(new FTitle(params));
  button->setLabel(label);
  return button;
}

}  // namespace mech
