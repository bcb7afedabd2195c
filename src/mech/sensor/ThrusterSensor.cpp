/*
 * Shows a thruster as a picture and reacts when a drag or move of that picture ends. The end event
 * leads to onMoveEnd(), which looks for a new body under the sensor's position and passes the
 * thruster to it; each failed condition leaves the thruster where it was.
 */
#include "mech/sensor/ThrusterSensor.h"

#include <cmath>

#include "mech/MechEngine.h"
#include "mech/event/DragEvent.h"
#include "mech/event/MoveEvent.h"
#include "mech/model/ThrusterObj.h"
#include "mech/util/BodyUtil.h"
#include "physics/manager/RManager.h"
#include "platform/display/Image.h"
#include "platform/phys/Body.h"
#include "platform/phys/World.h"

namespace mech {

namespace {
// Size of the box when the picture is missing.
constexpr double kFallbackSide = 12;
}  // namespace

std::shared_ptr<ThrusterSensor> ThrusterSensor::create() {
  auto sensor = std::shared_ptr<ThrusterSensor>(new ThrusterSensor());
  // The sensor stores this listener itself, so a strong pointer would form a cycle and the sensor
  // would never be freed.
  std::weak_ptr<ThrusterSensor> weak = sensor;
  // Drag and move end events share the type "end".
  static_assert(std::string_view(DragEvent::END) == std::string_view(MoveEvent::END));
  sensor->addEventListener(DragEvent::END, [weak](platform::display::Event&) {
    if (auto s = weak.lock()) s->onMoveEnd();
  });
  return sensor;
}

ThrusterSensor::ThrusterSensor() {
  auto picture = physics::RManager::getInstance().getImage("commonAtlas", "thruster");
  double w = std::round(picture ? picture->width() : 0), h = std::round(picture ? picture->height() : 0);
  // Written as a negated test so that a NaN size also falls back.
  if (!(w >= 1 && h >= 1)) w = h = kFallbackSide;
  _width = w;
  _height = h;
  if (picture) {
    picture->setX(-picture->width() / 2);
    picture->setY(-picture->height() / 2);
    addChild(picture);
  }
  setAllowDrag(false);
  setCanSelect(true);
}

void ThrusterSensor::onMoveEnd() {
  auto thruster = thrusterVO();
  auto own = body();
  if (!thruster || !own || !thruster->body()) return;
  const auto at = own->position();
  if (thruster->body()->contains(at)) return;
  auto& engine = MechEngine::getInstance();
  if (!engine.initialised()) return;
  std::vector<BodyUtil::BodyPtr> candidates;
  for (auto& b : engine.space().bodiesUnderPoint(at)) {
    auto view = BodyUtil::getView(*b);
    // The sensor's own body lies under this point too and must not be picked as the target.
    if (view && dynamic_cast<interfaces::ISensor*>(view.get())) continue;
    candidates.push_back(b);
  }
  if (candidates.empty()) return;
  auto target = BodyUtil::getTopBodyFormBodyList(candidates);
  if (!target || target->isStatic()) return;
  thruster->moveToBody(target);
}

}  // namespace mech
