/*
 * Mirrors a ruler's kind and pass-through setting in two popup rows. Attaching a shell or
 * resetting runs load, which copies the ruler's state into dp and refreshes the rows, while an
 * edit by the user travels back to the ruler through sliderChange. The ruler holds the real state;
 * dp is the copy on display.
 */
#include "mech/apparatus/ruler/RulerPopup.h"

#include "mech/popup/GroupList3.h"
#include "mech/popup/ItemToggle.h"
#include "mech/apparatus/ruler/Ruler.h"
#include "physics/model/Locale.h"

namespace mech {

using platform::core::Value;

namespace {

// Indices into dp: init must list the rows in this order, because load and sliderChange rely on
// it.
enum Row { kType, kThrough };

std::string text(const std::string& key) { return physics::Locale::getInstance().getProperty(key); }

}  // namespace

void RulerPopup::init() {
  Value kind = Value::object();
  kind["itemType"] = GroupList3::kClassName;
  kind["textLeft"] = text("ruler_type");
  kind["group"] = Value::array({text("ruler"), text("isosceles_triangle"), text("triangle_plate")});
  kind["selectedIndex"] = 0;
  kind["canChange"] = true;

  Value through = Value::object();
  through["itemType"] = ItemToggle::kClassName;
  through["info"] = text("can_through");
  through["def"] = true;

  dp = {kind, through};
  MechanicPopupBase::init();
}

std::shared_ptr<Ruler> RulerPopup::ruler() const { return std::dynamic_pointer_cast<Ruler>(component()); }

void RulerPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  load();
}

void RulerPopup::load() {
  auto r = ruler();
  if (!r || dp.size() <= kThrough) return;
  dp[kType]["selectedIndex"] = r->type;
  dp[kThrough]["def"] = r->can_through();
  update(false);
}

void RulerPopup::sliderChange(platform::display::Event& event) {
  auto r = ruler();
  if (!r || !handChanging() || dp.size() <= kThrough) return;
  const Value data = event.data().value();
  const std::string label = data["label"].toString();
  // The event names its row by the translated label alone, so the two texts must differ; if they
  // were equal, the kind row would take both.
  if (label == dp[kType]["textLeft"].toString())
    r->setselectedIndex(data["selected"].toInt());
  else if (label == dp[kThrough]["info"].toString())
    r->set_can_through(data["num"].toBool());
}

void RulerPopup::resetClick(platform::display::Event*) {
  if (auto r = ruler()) {
    r->setselectedIndex(0);
    r->set_can_through(true);
  }
  load();
}

}  // namespace mech
