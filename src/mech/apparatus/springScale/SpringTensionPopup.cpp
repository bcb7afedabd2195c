/*
 * Builds the settings panel of a spring scale as five row records and keeps them in step with the
 * scale. init fills the records with defaults, load overwrites them from the scale whenever a
 * shell is set or a reset is done, and sliderChange carries the user's changes back through the
 * scale's setters. The scale holds the real state; the rows are a copy for display.
 */
#include "mech/apparatus/springScale/SpringTensionPopup.h"

#include <string>

#include "mech/popup/GroupList3.h"
#include "mech/popup/ItemSlider.h"
#include "mech/popup/ItemStRotation.h"
#include "mech/popup/ItemToggle.h"
#include "mech/apparatus/springScale/SpringTension.h"
#include "physics/model/Locale.h"

namespace mech {

using platform::core::Value;

namespace {

// Indexes into dp, so the order must match the list built at the end of init. kUnit has to stay
// last, because the size checks against it cover every row.
enum Row { kRotate, kSpeed, kRange, kTrack, kUnit };

std::string text(const std::string& key) { return physics::Locale::getInstance().getProperty(key); }

Value names(std::initializer_list<const char*> list) {
  Value v = Value::array();
  for (const char* n : list) v.push(Value(std::string(n)));
  return v;
}

}  // namespace

void SpringTensionPopup::init() {
  Value rotate = Value::object();
  rotate["itemType"] = ItemStRotation::kClassName;
  rotate["info"] = text("spring_rotate");
  rotate["slider"]["springRotation"] = -1;
  rotate["slider"]["def"] = true;

  Value speed = Value::object();
  speed["itemType"] = ItemSlider::kClassName;
  speed["textLeft"] = text("spring_speed");
  speed["textRight"] = "";
  speed["slider"]["min"] = 0;
  speed["slider"]["max"] = 4;
  speed["slider"]["step"] = 1;
  speed["slider"]["value"] = 0;

  Value range = Value::object();
  range["itemType"] = GroupList3::kClassName;
  range["textLeft"] = text("max_scale");
  range["group"] = names({"5N", "10N", "20N"});
  range["selectedIndex"] = 0;
  range["canChange"] = true;

  Value track = Value::object();
  track["itemType"] = ItemToggle::kClassName;
  track["info"] = text("openTrack");
  track["def"] = false;

  Value unit = Value::object();
  unit["itemType"] = GroupList3::kClassName;
  unit["textLeft"] = text("spring_display");
  unit["group"] = Value::array({Value(text("spring_display_force")), Value(text("spring_display_mass"))});
  unit["selectedIndex"] = 0;
  unit["canChange"] = true;

  dp = {rotate, speed, range, track, unit};
  MechanicPopupBase::init();
}

// Null when the component is missing or of another type, so each caller tests the result.
std::shared_ptr<SpringTension> SpringTensionPopup::scale() const {
  return std::dynamic_pointer_cast<SpringTension>(component());
}

void SpringTensionPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  load();
}

void SpringTensionPopup::load() {
  auto s = scale();
  // Before init has filled dp there are no rows to write to.
  if (!s || dp.size() <= kUnit) return;
  dp[kRotate]["slider"]["springRotation"] = s->springRotation();
  dp[kRotate]["slider"]["def"] = s->canSpringRotate();
  dp[kSpeed]["slider"]["value"] = s->timesMoveRate();
  dp[kRange]["selectedIndex"] = s->maxRange();
  dp[kTrack]["def"] = s->openTrack();
  dp[kUnit]["selectedIndex"] = s->showNorG();
  // Grams are offered only at standard gravity, where g is 98 tenths of m/s².
  dp[kUnit]["canChange"] = s->g == 98;
  update(false);
}

void SpringTensionPopup::sliderChange(platform::display::Event& event) {
  auto s = scale();
  if (!s || !handChanging() || dp.size() <= kUnit) return;
  const Value data = event.data().value();
  const std::string label = data["label"].toString();
  // Rows are told apart by their translated label, so the five labels must differ in every
  // language; with two alike, the earlier branch would take both.
  if (label == dp[kRotate]["info"].toString()) {
    s->setSpringRotation(data["num"].toInt());
  } else if (label == dp[kSpeed]["textLeft"].toString()) {
    s->setTimesMoveRate(data["num"].toInt());
  } else if (label == dp[kRange]["textLeft"].toString()) {
    // A negative index is ignored; index 1, for example, sets the 10 N range.
    if (data["selected"].toInt() >= 0) s->setMaxRange(data["selected"].toInt());
  } else if (label == dp[kTrack]["info"].toString()) {
    s->setOpenTrack(data["num"].toBool());
  } else if (label == dp[kUnit]["textLeft"].toString()) {
    if (data["selected"].toInt() >= 0) s->setShowNorG(data["selected"].toInt());
  }
}

void SpringTensionPopup::resetClick(platform::display::Event* event) {
  if (auto s = scale()) {
    s->setForceRange(0);
    s->setTimesMoveRate(0);
    s->setMaxRange(0);
    s->setOpenTrack(false);
    s->setSpringRotation(-1);
    s->setShowNorG(0);
  }
  // Copies the values the setters really left in the scale back into the rows.
  load();
  (void)event;
}

}  // namespace mech
