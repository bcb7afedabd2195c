/*
 * Edits all bodies of one item as a single piece. Binding gathers the bodies and their total area,
 * then shows the first body's material and the summed mass. A change goes from sliderChange() to
 * an apply method, which writes to the bodies through setAll() and the mass setters and keeps the
 * records in dp in step. Reset uses the same apply methods and decides by comparing those records
 * with the creation values, so a record that lags behind its bodies would make it skip a step.
 */
#include "mech/popup/CompoundMechanicPopup.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "mech/base/MechanicsBase.h"
#include "mech/popup/BodyRowRecords.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/phys/Shape.h"

namespace mech {

using platform::core::Value;
using platform::phys::Material;
using R = BodyRowRecords;

void CompoundMechanicPopup::init() {
  setName("compoundMechanicPopup");
  // The order must follow this class's own Row enum; with no material or layer row, its positions
  // differ from those of CommonMechanicPopup.
  dp = {R::slider(R::DENSITY, kMinDensity, kMaxDensity, 10, 0.01, "g/cm³"),
        R::slider(R::MASS, 0.01, 10000, 10, 0.01, "g"), R::slider(R::FRICTION, 0, 2, 0.5, 0.01, ""),
        R::slider(R::ELASTICITY, 0, 1, 1, 0.01, ""), R::toggle(R::FORCE_ANALYSIS, false)};
  MechanicPopupBase::init();
}

double CompoundMechanicPopup::oneBodyArea(const platform::phys::Body& body) { return R::areaOf(body); }

double CompoundMechanicPopup::getMass() const { return R::massOf(bodies); }

void CompoundMechanicPopup::setMass(double grams) { R::shareMass(bodies, grams); }

void CompoundMechanicPopup::setMassFromDensity(double density) {
  for (auto& b : bodies)
    if (b && oneBodyArea(*b) > 0) b->setMass(oneBodyArea(*b) * density * 0.001);
}

// The member pointer lets one loop serve every material field. The value goes to two places: the
// shapes, and the item's material record.
void CompoundMechanicPopup::setAll(double Material::*field, double value) {
  for (auto& b : bodies) {
    if (!b) continue;
    for (auto& shape : b->shapes()) {
      auto m = shape->material();
      m.*field = value;
      shape->setMaterial(m);
    }
    if (auto view = R::viewOf(b)) {
      // An item without a record starts from its first shape, or from the defaults, so the fields
      // not being edited still get a value.
      Material m = view->_material.value_or(b->shapes().empty() ? Material::defaults()
                                                                : b->shapes().front()->material());
      m.*field = value;
      view->_material = m;
    }
  }
}

void CompoundMechanicPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(shell);
  auto item = component();
  // Without an item the list is emptied, so later changes cannot reach the bodies of the item
  // edited before.
  bodies = item ? item->allBody() : std::vector<std::shared_ptr<platform::phys::Body>>{};
  totalArea = 0;
  for (auto& b : bodies)
    if (b) totalArea += oneBodyArea(*b);
  std::optional<Material> first;
  if (!bodies.empty() && bodies.front()) {
    // The item's own record is preferred to the shape's material. If neither exists, the density,
    // friction and elasticity rows keep their earlier values.
    if (auto view = R::viewOf(bodies.front())) first = view->_material;
    if (!first && !bodies.front()->shapes().empty()) first = bodies.front()->shapes().front()->material();
  }
  if (first) {
    R::setValue(dp[DENSITY], first->density);
    R::setValue(dp[FRICTION], first->dynamicFriction);
    R::setValue(dp[ELASTICITY], first->elasticity);
  }
  R::setValue(dp[MASS], getMass());
  R::setMassRange(dp[MASS], totalArea, kMinDensity, kMaxDensity);
  // The switch shows the item it was opened on, whatever was edited before.
  dp[FORCE]["def"] = item ? item->allowForceAnalysis() : false;
  update();
}

void CompoundMechanicPopup::applyDensity(double d) {
  setAll(&Material::density, d);
  setMassFromDensity(d);
  R::setValue(dp[DENSITY], d);
  R::setValue(dp[MASS], getMass());
}

// Over 10000 px², 50 g gives a density of 5. A mass of 0.05 g implies 0.005, so 0.01 is stored and
// shown while the bodies keep their 0.05 g in total.
void CompoundMechanicPopup::applyMass(double m) {
  if (totalArea <= 0) return;
  setMass(m);
  // The mass stays as asked even where the density it implies is below the
  // row's least density; only the density shown and stored is raised.
  const double d = std::max(m / totalArea / 0.001, kMinDensity);
  setAll(&Material::density, d);
  R::setValue(dp[MASS], m);
  R::setValue(dp[DENSITY], d);
}

void CompoundMechanicPopup::applyFriction(double f) {
  setAll(&Material::dynamicFriction, f);
  // Static friction follows at half: 0.6 sets 0.3. It has no row of its own.
  setAll(&Material::staticFriction, f * 0.5);
  R::setValue(dp[FRICTION], f);
}

void CompoundMechanicPopup::applyElasticity(double e) {
  setAll(&Material::elasticity, e);
  R::setValue(dp[ELASTICITY], e);
}

void CompoundMechanicPopup::sliderChange(platform::display::Event& event) {
  if (!handChange) return;
  // The actions are matched by position with RowActions, so their order matters. Only density and
  // mass reload the rows, as each changes the other's record.
  R::route(event.data().value(),
           {[this](double d) {
              applyDensity(d);
              update();
            },
            [this](double m) {
              applyMass(m);
              update();
            },
            [this](double f) { applyFriction(f); }, [this](double e) { applyElasticity(e); },
            [this](bool on) {
              dp[FORCE]["def"] = on;
              if (auto item = component()) item->setAllowForceAnalysis(on);
            }});
}

void CompoundMechanicPopup::resetClick(platform::display::Event*) {
  auto view = R::viewOf(selectBody);
  if (!view || !view->originalVo()) {
    update();
    return;
  }
  const auto& o = *view->originalVo();
  const double mass = o.density * totalArea * 0.001;
  // Applying the density also sets the mass from it, so the mass needs its own step only when the
  // density already matches. That happens after a raised density: with 0.01 shown and 0.05 g over
  // 10000 px², a creation density of 0.01 brings the mass back to 0.1 g.
  if (shown(DENSITY) != o.density)
    applyDensity(o.density);
  else if (shown(MASS) != mass)
    applyMass(mass);
  if (shown(FRICTION) != o.dynamicFirction) applyFriction(o.dynamicFirction);
  if (shown(ELASTICITY) != o.elasticity) applyElasticity(o.elasticity);
  update();
}

}  // namespace mech
