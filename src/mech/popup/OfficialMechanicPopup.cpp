/*
 * Keeps the row records in dp and the edited body in step, in both directions. Binding an item
 * copies the body's values into dp and reloads the rows; a row's change goes through sliderChange
 * to one of the apply methods, which write the body first and then the record. Density and mass
 * are tied through maxArea, so a change of either rewrites both. Reset goes through the same apply
 * methods.
 */
#include "mech/popup/OfficialMechanicPopup.h"

#include <cmath>

#include "mech/base/MechanicsBase.h"
#include "mech/popup/BodyRowRecords.h"
#include "platform/phys/Shape.h"

namespace mech {

using platform::core::Value;
using R = BodyRowRecords;

void OfficialMechanicPopup::init() {
  setName("officialMechanicPopup");
  // The records must stand in the order of the Row enum, since dp is indexed by it.
  dp = {R::slider(R::DENSITY, kMinDensity, kMaxDensity, 10, 0.01, "g/cm³"),
        R::slider(R::MASS, 0.01, 10000, 10, 0.01, "g"), R::slider(R::FRICTION, 0, 1, 0.5, 0.01, ""),
        R::slider(R::ELASTICITY, 0, 1, 1, 0.01, ""), R::toggle(R::FORCE_ANALYSIS, false)};
  MechanicPopupBase::init();
}

double OfficialMechanicPopup::shown(Row row) const { return dp[row]["slider"]["value"].toNumber(); }

void OfficialMechanicPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  if (!selectBody) return;
  if (!selectBody->shapes().empty()) {
    // The first shape's material speaks for the whole body; a body without shapes leaves these
    // three records as they were.
    const auto& first = selectBody->shapes().front()->material();
    R::setValue(dp[DENSITY], first.density);
    R::setValue(dp[FRICTION], first.dynamicFriction);
    R::setValue(dp[ELASTICITY], first.elasticity);
  }
  R::setValue(dp[MASS], selectBody->mass());
  R::setMassRange(dp[MASS], maxArea, kMinDensity, kMaxDensity);
  if (auto view = R::viewOf(selectBody)) dp[FORCE]["def"] = view->allowForceAnalysis();
  opening = true;
  update();
  opening = false;
}

void OfficialMechanicPopup::applyDensity(double d) {
  if (!selectBody) return;
  setBodyDensity(d);
  // An area of 5000 at density 2 gives 5000 × 2 × 0.001 = 10 g. Without an area the mass stays,
  // and the record below shows the body's own value.
  if (maxArea > 0) selectBody->setMass(maxArea * d * 0.001);
  R::setValue(dp[DENSITY], d);
  R::setValue(dp[MASS], selectBody->mass());
}

void OfficialMechanicPopup::applyMass(double m) {
  // The density is found by dividing by maxArea, so without an area a new mass is ignored.
  if (!selectBody || maxArea <= 0) return;
  selectBody->setMass(m);
  // The inverse of applyDensity: 10 g over an area of 5000 gives density 2.
  const double d = m / maxArea / 0.001;
  setBodyDensity(d);
  R::setValue(dp[MASS], m);
  R::setValue(dp[DENSITY], d);
}

void OfficialMechanicPopup::applyFriction(double f) {
  setDynamicFriction(f);
  setStaticFriction(f * 0.5);
  R::setValue(dp[FRICTION], f);
}

void OfficialMechanicPopup::applyElasticity(double e) {
  setElasticity(e);
  R::setValue(dp[ELASTICITY], e);
}

void OfficialMechanicPopup::sliderChange(platform::display::Event& event) {
  if (!handChange) return;
  if (R::labelOf(event.data().value()).empty()) return;
  // The handlers stand in the order density, mass, friction, elasticity, force analysis. The first
  // two reload the rows because each also changes the other's record; the rest touch only their
  // own.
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
              if (auto view = R::viewOf(selectBody)) view->setAllowForceAnalysis(on);
            }});
  R::keepMaterial(selectBody);
}

void OfficialMechanicPopup::resetClick(platform::display::Event*) {
  auto view = R::viewOf(selectBody);
  // Without a body, its view or its creation values there is nothing to restore, so the rows are
  // only reloaded.
  if (!selectBody || !view || !view->originalVo()) {
    update();
    return;
  }
  const auto& o = *view->originalVo();
  getMaxArea();
  // A creation mass that is missing, not finite or not positive is worked out from area and
  // density: 5000 at 2 gives 10 g.
  const double mass = std::isfinite(o.mass) && o.mass > 0 ? o.mass : maxArea * o.density * 0.001;
  R::setMassRange(dp[MASS], maxArea, kMinDensity, kMaxDensity);
  // Each restored value that differs from the shown one goes onto the body
  // the way the row's own change would put it there.
  if (shown(DENSITY) != o.density)
    applyDensity(o.density);
  else if (shown(MASS) != mass)
    applyMass(mass);
  if (shown(FRICTION) != o.dynamicFirction) applyFriction(o.dynamicFirction);
  if (shown(ELASTICITY) != o.elasticity) applyElasticity(o.elasticity);
  R::keepMaterial(selectBody);
  update();
}

}  // namespace mech
