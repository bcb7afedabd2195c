/*
 * Edits a thruster, reached through its marker, by way of two row records in dp. The rows work in
 * newtons and the thruster in impulse per step, so values pass through MechConst in both
 * directions. Switching following off and Reset both end in fixDirection, which leaves a unit
 * direction behind; Delete first removes the marker and then detaches the thruster from its body.
 */
#include "mech/popup/ThrusterSensorPopup.h"

#include "mech/base/MechanicsBase.h"
#include "mech/model/MechConst.h"
#include "mech/model/ThrusterObj.h"
#include "mech/sensor/ThrusterSensor.h"
#include "mech/popup/BodyRowRecords.h"
#include "physics/data/EquipmentDeleteStr.h"
#include "physics/utils/ClassRegister.h"

namespace mech {

using R = BodyRowRecords;
using platform::core::Value;

void ThrusterSensorPopup::registerPopupClass() {
  physics::ClassRegister::getInstance().add<physics::IPropertySet>(
      physics::ClassRole::PropertyPanel, kClassName,
      [] { return std::static_pointer_cast<physics::IPropertySet>(make<ThrusterSensorPopup>()); });
}

void ThrusterSensorPopup::init() {
  setName("thrusterSensorPopup");
  // The order must match Row, by which dp is indexed.
  dp = {R::slider("thrustSize", 0.01, 10, RESET_NEWTONS, 0.01, "N"), R::toggle("withObjRotation", false)};
  MechanicPopupBase::init();
}

std::shared_ptr<ThrusterObj> ThrusterSensorPopup::thruster() const {
  auto sensor = std::dynamic_pointer_cast<ThrusterSensor>(component());
  // Null when the component is another kind of apparatus or the sensor holds no thruster; callers
  // test for it.
  return sensor ? sensor->thrusterVO() : nullptr;
}

void ThrusterSensorPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  auto t = thruster();
  if (!t) return;
  // The thrust it is set to: its force vector reads nothing while a tool holds the marker.
  R::setValue(dp[kThrust], MechConst::impulseToNewtons(t->forceValue));
  dp[kFollow]["def"] = t->follow();
  update();
}

void ThrusterSensorPopup::fixDirection(ThrusterObj& t) {
  const double length = t.force.length();
  // A force of (3, 4) has length 5 and becomes (0.6, 0.8). A zero force has no direction and would
  // divide by zero, so it is left as it is, but following still ends.
  if (length > 0) t.force = t.force / length;
  t.setFollow(false);
}

void ThrusterSensorPopup::sliderChange(platform::display::Event& event) {
  const Value data = event.data().value();
  const std::string label = R::labelOf(data);
  auto t = thruster();
  if (!t || label.empty()) return;
  if (label == dp[kThrust]["textLeft"].toString()) {
    // The thruster takes the converted impulse, about 1020 for 0.3 N, while the record keeps the
    // newtons shown.
    t->setForce(MechConst::newtonsToImpulse(data["num"].toNumber()));
    R::setValue(dp[kThrust], data["num"].toNumber());
  } else if (label == dp[kFollow]["info"].toString()) {
    const bool on = data["num"].toBool();
    dp[kFollow]["def"] = on;
    if (on)
      t->setFollow(true);
    else
      fixDirection(*t);
  }
}

void ThrusterSensorPopup::resetClick(platform::display::Event*) {
  if (auto t = thruster()) {
    t->setForce(MechConst::newtonsToImpulse(RESET_NEWTONS));
    // Runs after setForce, so it normalises the vector as setForce leaves it.
    fixDirection(*t);
  }
  // The records return to the reset values even when no thruster was found.
  R::setValue(dp[kThrust], RESET_NEWTONS);
  dp[kFollow]["def"] = false;
  update();
}

void ThrusterSensorPopup::deleteClick(platform::display::Event*) {
  // This local pointer keeps the thruster alive after its marker is gone, for the two steps at the
  // end.
  auto t = thruster();
  auto sensor = std::dynamic_pointer_cast<MechanicsBase>(component());
  if (!t || !sensor) return;
  // The undo step is taken first, while the thruster still pushes as it did,
  // so an undo brings it back as it was.
  sensor->deleteFromFramework(physics::EquipmentDeleteStr::SAVE_DATA);
  // Zeroed before the holder is looked up, so the thrust is cleared even if the body has no view
  // to remove it from.
  t->setForce(0);
  if (auto holder = R::viewOf(t->body())) holder->removeThruster(t);
}

}  // namespace mech
