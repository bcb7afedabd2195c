/*
 * Edits one body through the row records in dp: init() makes them, setCurrentEquipmentShell()
 * fills them from the body and update() shows them. A slider or switch change enters at
 * sliderChange() and is routed by label to a lambda that changes the body or its item together
 * with the matching record; a material preset takes its own branch. Layer choices arrive by a
 * separate event in groupListHandle(). Density and mass are tied through maxArea, so changing one
 * rewrites both records.
 */
#include "mech/popup/CommonMechanicPopup.h"

#include <cmath>

#include "mech/base/MechanicsBase.h"
#include "mech/event/GroupListEvent.h"
#include "mech/model/MechStr.h"
#include "mech/popup/BodyRowRecords.h"
#include "physics/PhysicsFacade.h"
#include "platform/phys/Shape.h"

namespace mech {

using platform::core::Value;
using R = BodyRowRecords;

void CommonMechanicPopup::init() {
  setName("commonMechanicPopup");
  // The order must follow the Row enum, since the other methods index dp by it. The numbers here
  // are only starting values, replaced once a body with shapes is bound.
  dp = {R::materials(R::configuredPresets()),
        R::slider(R::DENSITY, kMinDensity, kMaxDensity, 10, 0.01, "g/cm³"),
        R::slider(R::MASS, 0.01, 10000, 10, 0.01, "g"),
        R::slider(R::FRICTION, 0, 1, 0.5, 0.01, ""),
        R::slider(R::ELASTICITY, 0, 1, 1, 0.01, ""),
        R::layers(),
        R::toggle(R::FORCE_ANALYSIS, false)};
  isAdd_copyBtn = true;
  MechanicPopupBase::init();
  // The listener holds the popup weakly: a strong pointer would let the listener keep the popup
  // alive, while an event that comes after its end now does nothing.
  std::weak_ptr<CommonMechanicPopup> weak = std::static_pointer_cast<CommonMechanicPopup>(shared_from_this());
  viewPort()->addEventListener(GroupListEvent::Group_List, [weak](platform::display::Event& e) {
    if (auto self = weak.lock()) self->groupListHandle(e);
  });
}

void CommonMechanicPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  // A picture body whose outline is still being made has nothing to show yet.
  if (!selectBody || selectBody->shapes().empty()) return;
  // The first shape stands for the whole body in the density, friction and elasticity rows.
  const auto& first = selectBody->shapes().front()->material();
  R::setValue(dp[DENSITY], first.density);
  R::setValue(dp[MASS], selectBody->mass());
  R::setMassRange(dp[MASS], maxArea, kMinDensity, kMaxDensity);
  R::setValue(dp[FRICTION], first.dynamicFriction);
  R::setValue(dp[ELASTICITY], first.elasticity);
  if (auto view = R::viewOf(selectBody)) {
    dp[FORCE]["def"] = view->allowForceAnalysis();
    Value arr = Value::array();
    for (int layer : view->getSelectedArr()) arr.push(layer);
    dp[LAYERS]["selectedArr"] = arr;
  }
  update();
}

// At 5000 px² a density of 2 gives 10 g. The mass record is read back from the body, so the row
// shows what the body really holds.
void CommonMechanicPopup::applyDensity(double d) {
  if (!selectBody || selectBody->shapes().empty()) return;
  setBodyDensity(d);
  selectBody->setMass(maxArea * d * 0.001);
  R::setValue(dp[DENSITY], d);
  R::setValue(dp[MASS], selectBody->mass());
}

void CommonMechanicPopup::applyMass(double m) {
  if (!selectBody || selectBody->shapes().empty() || maxArea <= 0) return;
  selectBody->setMass(m);
  // The reverse of applyDensity(): 10 g over 5000 px² gives 2 g/cm³. The guard above keeps maxArea
  // from being a zero divisor.
  const double d = m / maxArea / 0.001;
  setBodyDensity(d);
  R::setValue(dp[MASS], m);
  R::setValue(dp[DENSITY], d);
}

// Density goes first and brings the mass with it; the notification goes last, when the body
// already carries the preset's values. Reloading the rows is left to the caller.
void CommonMechanicPopup::applyMaterial(const SetMaterialVo& vo) {
  if (!selectBody) return;
  applyDensity(vo.density);
  setDynamicFriction(vo.dynamicFriction);
  setStaticFriction(vo.dynamicFriction * 0.5);
  setElasticity(vo.elasticity);
  R::setValue(dp[FRICTION], vo.dynamicFriction);
  R::setValue(dp[ELASTICITY], vo.elasticity);
  physics::PhysicsFacade::getInstance().sendNotification(MechStr::EQUIPMENT_MATERIAL_COMMAND,
                                                         platform::core::Body(selectBody), vo.materialStr);
}

void CommonMechanicPopup::sliderChange(platform::display::Event& event) {
  // Events that come while handChange is false are dropped, so values being loaded into the rows
  // are not written back to the body.
  if (!handChange) return;
  onRowEvent(event);
  // Must follow the row's handler, because it copies the material from the body's first shape as
  // it is now.
  R::keepMaterial(selectBody);
}

void CommonMechanicPopup::onRowEvent(platform::display::Event& event) {
  // The payload is either a preset object or a plain labelled record; only the latter can be
  // routed by label.
  if (auto vo = event.data().object<SetMaterialVo>()) {
    applyMaterial(*vo);
    update();
    return;
  }
  // The lambdas fill RowActions by position: density, mass, friction, elasticity, force analysis.
  // Swapping two of the number actions would still compile. Density and mass reload the rows
  // because each alters the other's value; the others change only their own.
  R::route(event.data().value(), {[this](double d) {
                                    applyDensity(d);
                                    update();
                                  },
                                  [this](double m) {
                                    applyMass(m);
                                    update();
                                  },
                                  [this](double f) {
                                    setDynamicFriction(f);
                                    setStaticFriction(f * 0.5);
                                    R::setValue(dp[FRICTION], f);
                                  },
                                  [this](double e) {
                                    setElasticity(e);
                                    R::setValue(dp[ELASTICITY], e);
                                  },
                                  [this](bool on) {
                                    dp[FORCE]["def"] = on;
                                    if (auto view = R::viewOf(selectBody)) view->setAllowForceAnalysis(on);
                                  }});
}

void CommonMechanicPopup::groupListHandle(platform::display::Event& event) {
  const Value& arr = event.data().value()["selectedArr"];
  std::vector<int> layers;
  // A selection that is neither array nor object counts as empty, and the item is then given no
  // layers.
  for (std::size_t i = 0; (arr.isArray() || arr.isObject()) && i < arr.size(); ++i)
    layers.push_back(arr[i].toInt());
  dp[LAYERS]["selectedArr"] = arr;
  if (auto view = R::viewOf(selectBody)) view->setSelectedArr(layers);
}

// Without a creation record there is nothing to go back to, so only the rows are reloaded. A
// creation mass that is not finite or not above zero is replaced from the density: 5000 px² at 2
// g/cm³ gives 10 g.
void CommonMechanicPopup::resetClick(platform::display::Event*) {
  auto view = R::viewOf(selectBody);
  if (!selectBody || !view || !view->originalVo()) {
    update();
    return;
  }
  const auto& o = *view->originalVo();
  getMaxArea();
  R::setValue(dp[DENSITY], o.density);
  // A creation record without a mass had its mass from its density.
  const double mass = std::isfinite(o.mass) && o.mass > 0 ? o.mass : maxArea * o.density * 0.001;
  R::setValue(dp[MASS], mass);
  R::setMassRange(dp[MASS], maxArea, kMinDensity, kMaxDensity);
  R::setValue(dp[FRICTION], o.dynamicFirction);
  R::setValue(dp[ELASTICITY], o.elasticity);
  // Static friction keeps what it has now.
  setBodyDensity(o.density);
  setDynamicFriction(o.dynamicFirction);
  setElasticity(o.elasticity);
  // Set after the density so that the creation mass has the last word; a mass of zero, as from an
  // empty area, is not passed on.
  if (mass > 0) selectBody->setMass(mass);
  R::keepMaterial(selectBody);
  view->setDefineMaterialSkin(o.defineMaterialSkin);
  view->createMaterialSkin();
  update();
}

}  // namespace mech
