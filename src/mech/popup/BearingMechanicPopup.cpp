/*
 * Shows the settings of a bearing's motor and writes the user's changes back to it. The records
 * for speed, torque, direction and the switch are made once in init(), and the list of shown rows
 * is put together from them. Taking a new shell or turning the switch rebuilds that list: four
 * rows while the motor is open, otherwise the switch alone. Edits and resets go to the motor and
 * are then copied into the records.
 */
#include "mech/popup/BearingMechanicPopup.h"

#include "interfaces/IMotorJoint.h"
#include "mech/base/BodyOriginalVO.h"
#include "mech/base/MechanicsBase.h"
#include "mech/popup/BodyRowRecords.h"
#include "physics/data/EquipmentDeleteStr.h"
#include "physics/utils/ClassRegister.h"

namespace mech {

using R = BodyRowRecords;
using platform::core::Value;

void BearingMechanicPopup::registerPopupClass() {
  physics::ClassRegister::getInstance().add<physics::IPropertySet>(
      physics::ClassRole::PropertyPanel, kClassName,
      [] { return std::static_pointer_cast<physics::IPropertySet>(make<BearingMechanicPopup>()); });
}

void BearingMechanicPopup::init() {
  setName("bearingMechanicPopup");
  speed_ = R::slider("rate", 0, 300, 10, 0.1, "");
  torque_ = R::slider("motorRadio", 0, 20, 10, 0.1, "");
  direction_ = R::toggle("reverseDirection", false);
  switch_ = R::toggle("openMotor", false);
  // Starts with the switch alone, set before the base's init() runs; the motor's rows follow once
  // a shell is taken.
  dp = {switch_};
  MechanicPopupBase::init();
}

std::shared_ptr<MechanicsBase> BearingMechanicPopup::bearing() const {
  auto item = component();
  return item ? item->allowSetingView() : nullptr;
}

// Null when there is no component or it is not a motor joint, so callers test it. The pointer does
// not own the bearing and is looked up anew for each use.
interfaces::IMotorJoint* BearingMechanicPopup::motor() const {
  return dynamic_cast<interfaces::IMotorJoint*>(bearing().get());
}

// The base takes the shell first, and the motor is looked up after that. Without a motor the
// switch shows off.
void BearingMechanicPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  auto* m = motor();
  showMotorRows(m && m->openMotor());
}

void BearingMechanicPopup::loadMotor() {
  auto* m = motor();
  if (!m) return;
  R::setValue(speed_, m->motorSpeed());
  R::setValue(torque_, m->motorTorque());
  // Direction 1 is the unreversed one; another value shows the toggle as on.
  direction_["def"] = m->getDirection() != 1;
}

void BearingMechanicPopup::showMotorRows(bool on) {
  motorRows_ = on;
  // Loaded before the list is put together, because the list holds copies of the records and would
  // show the old values.
  if (on) loadMotor();
  switch_["def"] = on;
  dp = on ? std::vector<Value>{speed_, torque_, direction_, switch_} : std::vector<Value>{switch_};
  // The rows shown until now are kept here before new ones are made, since this call can come from
  // the change event of one of them.
  retired_ = vecIMec;
  createView();
  firstDraw = true;
  update();
}

void BearingMechanicPopup::sliderChange(platform::display::Event& event) {
  const Value data = event.data().value();
  const std::string label = R::labelOf(data);
  auto* m = motor();
  if (!m || label.empty()) return;
  // The event is matched to its row by label text, so the four labels must differ.
  if (label == switch_["info"].toString()) {
    const bool on = data["num"].toBool();
    m->setOpenMotor(on);
    showMotorRows(on);
  } else if (label == speed_["textLeft"].toString()) {
    m->setMotorSpeed(data["num"].toNumber());
    // Read back from the motor, so the record holds the value the motor reports and not the one
    // the slider sent.
    R::setValue(speed_, m->motorSpeed());
  } else if (label == torque_["textLeft"].toString()) {
    m->setMotorTorque(data["num"].toNumber());
    R::setValue(torque_, m->motorTorque());
  } else if (label == direction_["info"].toString()) {
    const bool reversed = data["num"].toBool();
    direction_["def"] = reversed;
    // Set from the switch, not flipped blindly, so the two cannot drift apart.
    if ((m->getDirection() != 1) != reversed) m->reverseDirection();
  }
  // The shown rows read copies of the records: keep them equal.
  if (motorRows_ && dp.size() == 4) dp = {speed_, torque_, direction_, switch_};
}

void BearingMechanicPopup::resetClick(platform::display::Event*) {
  auto* m = motor();
  auto view = bearing();
  if (!m || !view || !m->openMotor()) return;
  const auto& o = view->originalVo();
  // Without stored original values the reset falls back to speed 0 and torque 1.
  const double speed = o ? o->rate : 0, torque = o ? o->radio : 1;
  // Written here as well as through the rows' echoes, so a value the slider
  // could not show (a file's speed beyond 300) is reset all the same.
  m->setMotorSpeed(speed);
  m->setMotorTorque(torque);
  // Reverses just when the motor is not at 1, so a reset of an unreversed motor leaves its
  // direction alone.
  if (m->getDirection() != 1) m->reverseDirection();
  R::setValue(speed_, speed);
  R::setValue(torque_, torque);
  direction_["def"] = false;
  dp = {speed_, torque_, direction_, switch_};
  update(true);
}

void BearingMechanicPopup::deleteClick(platform::display::Event*) {
  auto view = bearing();
  if (!view) return;
  // The bearing may name another object to be deleted in its place; when it names none, the
  // bearing itself is deleted.
  auto target = view->defineDeleteTarget();
  (target ? target : view)->deleteFromFramework(physics::EquipmentDeleteStr::SAVE_DATA);
}

}  // namespace mech
