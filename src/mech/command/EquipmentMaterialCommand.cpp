/*
 * Looks up the texture, the body and its view in turn before touching anything, so the first one
 * missing leaves the old look intact. Only then are the skin name and the drawn texture changed,
 * both from the same type string.
 */
#include "mech/command/EquipmentMaterialCommand.h"

#include "mech/base/MechanicsBase.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/MaterialUtil.h"
#include "platform/phys/Body.h"

namespace mech {

void EquipmentMaterialCommand::execute(const platform::mvc::Notification& note) {
  auto texture = MaterialUtil::getTexture(note.getType());
  if (!texture) return;  // "ropeMaterial" and names outside the table
  auto body = note.getBody().object<platform::phys::Body>();
  if (!body) return;
  auto view = std::dynamic_pointer_cast<MechanicsBase>(BodyUtil::getView(*body));
  if (!view) return;
  view->setDefineMaterialSkin(note.getType());
  view->changeMaterialSkin(texture);
}

}  // namespace mech
