#include "mech/command/CopyBodyCommand.h"

#include "experimentalApparatus/EABase.h"
#include "mech/base/MechanicsBase.h"
#include "mech/util/BodyUtil.h"
#include "utils/UIDUtil.h"
#include "physics/data/AppStr.h"
#include "physics/utils/ClassRegister.h"
#include "platform/phys/Body.h"

namespace mech {

void CopyBodyCommand::execute(const platform::mvc::Notification& note) {
  auto body = note.getBody().object<platform::phys::Body>();
  if (!body) return;
  auto source = std::dynamic_pointer_cast<MechanicsBase>(BodyUtil::getView(*body));
  // A copy is made of one body's record: an apparatus of several bodies
  // (a trolley and its wheels) would come out in pieces.
  if (!source || source->allBody().size() > 1) return;
  source->setCanSelect(true);

  auto made = physics::ClassRegister::getInstance().create<experimentalApparatus::EABase>(
      physics::ClassRole::Apparatus, source->qualifiedClassName());
  auto copy = std::dynamic_pointer_cast<MechanicsBase>(made);
  if (!copy) return;

  // Records are plain values, so this copy shares nothing with the source.
  platform::core::Value record = source->getData();
  record["id"] = utils::UIDUtil::createUID();

  const double x = body->position().x;
  double w = source->width();
  if (!(w > 0)) {
    // An apparatus that draws nothing yet still takes its body's room.
    const auto b = body->bounds();
    w = b.maxX - b.minX;
  }
  const double newX = physics::AppStr::W - x - w - 1 > w ? x + w + 1 : x - w - 1;
  record["mech"]["x"] = newX;
  const double y = record["mech"]["y"].isNumber() ? record["mech"]["y"].toNumber() : body->position().y;

  copy->setData(record);
  copy->setCanSelect(true);
  BodyUtil::addBody(copy, newX, y, true);
}

}  // namespace mech
