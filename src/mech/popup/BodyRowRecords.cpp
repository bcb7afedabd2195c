/*
 * Makes the records that body popups show as rows, does the area, mass and density arithmetic
 * behind them, and turns a row's change back into a call. The builders label their rows through
 * text(), and route() finds a row by comparing its label with the same look-ups, so both sides
 * depend on the same keys and the same language. Nothing is kept between calls: records, bodies
 * and actions all belong to the caller.
 */
#include "mech/popup/BodyRowRecords.h"

#include "mech/base/MechanicsBase.h"
#include "mech/util/BodyUtil.h"
#include "mech/popup/HitLayerGroupList.h"
#include "mech/popup/ItemSlider.h"
#include "mech/popup/ItemToggle.h"
#include "mech/popup/MaterialList.h"
#include "mech/popup/ViewConfigProxy.h"
#include "physics/PhysicsFacade.h"
#include "physics/model/Locale.h"
#include "platform/phys/Shape.h"

namespace mech {

using platform::core::Value;

std::string BodyRowRecords::text(const std::string& key) {
  return physics::Locale::getInstance().getProperty(key);
}

Value BodyRowRecords::slider(const std::string& key, double min, double max, double value, double step,
                             const std::string& unit) {
  Value r = Value::object();
  r["itemType"] = ItemSlider::kClassName;
  r["textLeft"] = text(key);
  r["textRight"] = unit;
  r["slider"]["min"] = min;
  r["slider"]["max"] = max;
  r["slider"]["value"] = value;
  r["slider"]["step"] = step;
  return r;
}

Value BodyRowRecords::toggle(const std::string& key, bool on) {
  Value r = Value::object();
  r["itemType"] = ItemToggle::kClassName;
  r["info"] = text(key);
  r["def"] = on;
  return r;
}

Value BodyRowRecords::layers() {
  Value r = Value::object();
  r["itemType"] = HitLayerGroupList::kClassName;
  r["textLeft"] = text(COLLISION_LAYER);
  Value arr = Value::array();
  arr.push(1);
  r["selectedArr"] = arr;
  return r;
}

Value BodyRowRecords::materials(const std::vector<SetMaterialVo>& presets) {
  Value r = Value::object();
  r["itemType"] = MaterialList::kClassName;
  Value arr = Value::array();
  for (const auto& vo : presets) arr.push(MaterialList::toRecord(vo));
  r["data"] = arr;
  return r;
}

std::vector<SetMaterialVo> BodyRowRecords::configuredPresets() {
  auto proxy = physics::PhysicsFacade::getInstance().retrieveProxy<ViewConfigProxy>(ViewConfigProxy::NAME);
  return proxy ? proxy->getSetMeaterialListData() : ViewConfigProxy().getSetMeaterialListData();
}

std::string BodyRowRecords::labelOf(const Value& data) {
  return data["label"].isNullish() ? std::string() : data["label"].toString();
}

std::shared_ptr<MechanicsBase> BodyRowRecords::viewOf(const std::shared_ptr<platform::phys::Body>& body) {
  return body ? std::dynamic_pointer_cast<MechanicsBase>(BodyUtil::getView(*body)) : nullptr;
}

double BodyRowRecords::areaOf(const platform::phys::Body& body) {
  double area = 0;
  for (const auto& shape : body.shapes()) area += shape->area();
  return area;
}

double BodyRowRecords::massOf(const std::vector<std::shared_ptr<platform::phys::Body>>& bodies) {
  double m = 0;
  for (auto& b : bodies)
    if (b) m += b->mass();
  return m;
}

// Takes two passes, because the total area must be known before the first share is set. For 80 g
// over bodies of 300 and 100 px², the shares are 60 g and 20 g. Null bodies and bodies without
// area get nothing.
void BodyRowRecords::shareMass(const std::vector<std::shared_ptr<platform::phys::Body>>& bodies, double grams) {
  double total = 0;
  for (auto& b : bodies)
    if (b) total += areaOf(*b);
  // With no area there is no proportion to share by; the masses stay as they are and the division
  // below is never by zero.
  if (total <= 0) return;
  for (auto& b : bodies)
    if (b && areaOf(*b) > 0) b->setMass(grams * areaOf(*b) / total);
}

void BodyRowRecords::keepMaterial(const std::shared_ptr<platform::phys::Body>& body) {
  // front() on an empty shape list would be undefined, so a body without shapes leaves the item's
  // record alone.
  if (!body || body->shapes().empty()) return;
  if (auto view = viewOf(body)) view->_material = body->shapes().front()->material();
}

void BodyRowRecords::setValue(Value& record, double value) { record["slider"]["value"] = value; }

void BodyRowRecords::setMassRange(Value& massRecord, double area, double minDensity, double maxDensity) {
  // For 5000 px² and densities 0.1 to 20 the range is 0.5 g to 100 g. The slider's value is not
  // touched, so callers set it separately.
  massRecord["slider"]["min"] = area * 0.001 * minDensity;
  massRecord["slider"]["max"] = area * 0.001 * maxDensity;
}

// The result says whether a label matched, not whether something ran: an empty action is skipped
// and still counts as handled.
bool BodyRowRecords::route(const platform::core::Value& data, const RowActions& actions) {
  const std::string label = labelOf(data);
  // Stops an event without a label from matching a key whose text happens to be empty.
  if (label.empty()) return false;
  const platform::core::Value& num = data["num"];
  auto call = [](const auto& action, auto value) {
    if (action) action(value);
    return true;
  };
  if (label == text(DENSITY)) return call(actions.density, num.toNumber());
  if (label == text(MASS)) return call(actions.mass, num.toNumber());
  if (label == text(FRICTION)) return call(actions.friction, num.toNumber());
  if (label == text(ELASTICITY)) return call(actions.elasticity, num.toNumber());
  if (label == text(FORCE_ANALYSIS)) return call(actions.forceAnalysis, num.toBool());
  return false;
}

}  // namespace mech
