/*
 * Shows the pulley's editing toggle and mounting list as two records in dp, and carries the user's
 * choices back to the pulley. init() lays out the rows with placeholder values, and
 * setCurrentEquipmentShell() replaces these with the pulley's state. The two change handlers pick
 * out their own row by its label, call the pulley, then store what it reports back, so that dp
 * follows the pulley.
 */
#include "mech/apparatus/fixedPulley/FixedPulleyCompPopup.h"

#include <algorithm>

#include "mech/event/GroupListEvent.h"
#include "mech/popup/GroupList2.h"
#include "mech/popup/ItemToggle.h"
#include "mech/apparatus/fixedPulley/FixedPulleyComp.h"
#include "physics/model/Locale.h"

namespace mech {

using platform::core::Value;

namespace {

// These index dp, so their order must match the list init() assigns; a size above kDirection means
// both rows exist.
enum Row { kEdit, kDirection };

std::string text(const std::string& key) { return physics::Locale::getInstance().getProperty(key); }

}  // namespace

void FixedPulleyCompPopup::init() {
  Value edit = Value::object();
  edit["itemType"] = ItemToggle::kClassName;
  edit["info"] = text("to_edge");
  edit["def"] = false;

  Value direction = Value::object();
  direction["itemType"] = GroupList2::kClassName;
  Value names = Value::array();
  // groupListHandle() passes the chosen position on unchanged, so the keys must keep the order of
  // FixedPulleyComp::Mode: position 2 mounts the kLeft bar.
  for (const char* key : {"shang", "xia", "zuo", "you"}) names.push(Value(text(key)));
  direction["itemTypeParam"] = names;
  direction["listGap"] = 100;
  direction["listWidth"] = 450;
  direction["textLeft"] = text("direction");
  direction["selectedIndex"] = 3;

  dp = {edit, direction};
  MechanicPopupBase::init();
  // Held weakly, so that the listener does not keep the popup alive.
  std::weak_ptr<FixedPulleyCompPopup> weak = std::static_pointer_cast<FixedPulleyCompPopup>(shared_from_this());
  viewPort()->addEventListener(GroupListEvent::WOODSLOPES_PLANE_LIST, [weak](platform::display::Event& e) {
    if (auto self = weak.lock()) self->groupListHandle(e);
  });
}

std::shared_ptr<FixedPulleyComp> FixedPulleyCompPopup::pulley() const {
  return std::dynamic_pointer_cast<FixedPulleyComp>(component());
}

void FixedPulleyCompPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  auto p = pulley();
  if (!p || dp.size() <= kDirection) return;
  dp[kEdit]["def"] = p->toEdge();
  dp[kDirection]["selectedIndex"] = p->mode();
  update(false);
}

void FixedPulleyCompPopup::groupListHandle(platform::display::Event& event) {
  auto p = pulley();
  if (!p || !handChange || dp.size() <= kDirection) return;
  const Value data = event.data().value();
  if (data["label"].toString() != dp[kDirection]["textLeft"].toString()) return;
  const int chosen = data["selected"].toInt();
  // A position of 4 is dropped here, whereas setselectedIndex() would clamp it to 3.
  if (chosen < 0 || chosen >= FixedPulleyComp::kModeCount) return;
  p->setselectedIndex(chosen);
  dp[kDirection]["selectedIndex"] = p->mode();
}

void FixedPulleyCompPopup::sliderChange(platform::display::Event& event) {
  auto p = pulley();
  if (!p || !handChanging() || dp.size() <= kDirection) return;
  const Value data = event.data().value();
  if (data["label"].toString() != dp[kEdit]["info"].toString()) return;
  p->setToEdge(data["num"].toBool());
  dp[kEdit]["def"] = p->toEdge();
}

void FixedPulleyCompPopup::resetClick(platform::display::Event*) {
  if (dp.size() <= kDirection) return;
  dp[kEdit]["def"] = false;
  dp[kDirection]["selectedIndex"] = FixedPulleyComp::kTop;
  if (auto p = pulley()) p->setselectedIndex(FixedPulleyComp::kTop);
  // Shown with change handling on, so that the toggle's change ends the editing.
  update(true);
  // Does nothing if the toggle's change has already ended the editing, as setToEdge() ignores an
  // unchanged mode.
  if (auto p = pulley()) p->setToEdge(false);
}

}  // namespace mech
