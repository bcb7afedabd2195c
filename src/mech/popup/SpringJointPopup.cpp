/*
 * Edits a spring through three row records in dp, indexed by Row. setCurrentEquipmentShell copies
 * the spring's values into the records, and sliderChange carries a user's change back to both the
 * spring and its record. The spring stores a frequency while the row shows N/m, so each crossing
 * between them multiplies or divides by STIFFNESS_PER_FREQUENCY.
 */
#include "mech/popup/SpringJointPopup.h"

#include "mech/joint/QXSpringJoint.h"
#include "mech/joint/SpringJointView.h"
#include "mech/popup/BodyRowRecords.h"
#include "physics/utils/ClassRegister.h"

namespace mech {

using R = BodyRowRecords;
using platform::core::Value;

void SpringJointPopup::registerPopupClass() {
  physics::ClassRegister::getInstance().add<physics::IPropertySet>(
      physics::ClassRole::PropertyPanel, kClassName,
      [] { return std::static_pointer_cast<physics::IPropertySet>(make<SpringJointPopup>()); });
}

void SpringJointPopup::init() {
  setName("springJointPopup");
  // The order of these records must match Row, because the other methods index dp by it.
  dp = {R::slider(R::ELASTICITY, 10, 200, RESET_FREQUENCY, 1, "N/m"), R::slider("damping", 0, 1, 0, 0.01, ""),
        R::toggle("spring_line", false)};
  MechanicPopupBase::init();
}

std::shared_ptr<SpringJointView> SpringJointPopup::view() const {
  return std::dynamic_pointer_cast<SpringJointView>(component());
}

std::shared_ptr<QXSpringJoint> SpringJointPopup::spring() const {
  // Null when the component is no spring view or the view has no spring, so callers test the
  // result.
  auto v = view();
  return v ? v->spring() : nullptr;
}

void SpringJointPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  auto v = view();
  if (!v) return;
  if (auto s = spring()) {
    // A frequency of 0.35 is shown as 35.
    R::setValue(dp[kStiffness], s->frequency * STIFFNESS_PER_FREQUENCY);
    R::setValue(dp[kDamping], s->damping);
  }
  dp[kLine]["def"] = v->spring_line;
  update();
}

void SpringJointPopup::sliderChange(platform::display::Event& event) {
  const Value data = event.data().value();
  const std::string label = R::labelOf(data);
  auto v = view();
  // A change is matched to its row by label text: textLeft for the sliders, info for the toggle.
  // An empty label is dropped here, before it can be compared.
  if (!v || label.empty()) return;
  auto s = spring();
  if (label == dp[kStiffness]["textLeft"].toString()) {
    // A shown 50 is stored as 0.5, while the record below keeps the 50.
    if (s) s->frequency = data["num"].toNumber() / STIFFNESS_PER_FREQUENCY;
    R::setValue(dp[kStiffness], data["num"].toNumber());
  } else if (label == dp[kDamping]["textLeft"].toString()) {
    if (s) s->damping = data["num"].toNumber();
    R::setValue(dp[kDamping], data["num"].toNumber());
  } else if (label == dp[kLine]["info"].toString()) {
    const bool on = data["num"].toBool();
    dp[kLine]["def"] = on;
    v->spring_line = on;
    // Sent after the view's flag is written, so a listener reading the view finds the same value
    // the event carries.
    platform::display::Event shown("spring_line", false, platform::core::Body(on));
    v->dispatchEvent(shown);
  }
}

void SpringJointPopup::resetClick(platform::display::Event*) {
  if (auto s = spring()) {
    s->frequency = RESET_FREQUENCY;
    s->damping = 0;
  }
  // The records are reset even when there is no spring; the line row keeps its setting.
  R::setValue(dp[kStiffness], RESET_FREQUENCY * STIFFNESS_PER_FREQUENCY);
  R::setValue(dp[kDamping], 0);
  update(true);
}

void SpringJointPopup::deleteClick(platform::display::Event*) {
  if (auto v = view()) v->delete_join();
}

}  // namespace mech
