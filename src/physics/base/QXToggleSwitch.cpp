/*
 * Makes a label-free switch whose pictures follow its state. The override of setSelected is the
 * one place that picks them, so state changes must pass through it.
 */
#include "physics/base/QXToggleSwitch.h"

#include "physics/manager/RManager.h"
#include "physics/manager/TextureStr.h"

namespace physics {

std::shared_ptr<QXToggleSwitch> QXToggleSwitch::create() {
  platform::ui::ToggleSwitchParams p;
  p.showLabels = false;
  // The pictures come with every state change; the tracks have no skin of their own.
  p.thumb.defaultSkin = {};
  p.thumb.downSkin = {};
  p.onTrack.defaultSkin = {};
  p.onTrack.downSkin = {};
  auto s = std::shared_ptr<QXToggleSwitch>(new QXToggleSwitch(p));
  // Called once the object is fully built, so the override runs and the first pictures are put in
  // place.
  s->setSelected(true);
  return s;
}

void QXToggleSwitch::setSelected(bool on) {
  // The base goes first, because the pictures are chosen from the state read back below.
  ToggleSwitch::setSelected(on);
  IRManager& r = RManager::getInstance();
  bool selected = isSelected();
  thumb()->setDefaultSkin(
      r.getImage(TextureStr::TEXTURE_ATLAS1, selected ? "toggle_thumb_select" : "toggle_thumb"));
  onTrack()->setDefaultIcon(
      r.getImage(TextureStr::TEXTURE_ATLAS1, selected ? "toggle_on_track_select" : "toggle_on_track"));
}

}  // namespace physics
