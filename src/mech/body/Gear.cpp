/*
 * Builds a textured toothed wheel and ties it to the bearing view at its centre. creatCenterJoint
 * only sends a request; the gear learns of the resulting view through setCenterJoint or by
 * searching its body's constraints. The link is weak, so update and allowSetingView search again
 * once it has expired, and destory removes the view before the body.
 */
#include "mech/body/Gear.h"

#include "experimentalApparatus/EABase.h"
#include "mech/joint/BearingJointView.h"
#include "mech/joint/CreateJointVO.h"
#include "mech/joint/GearJointView.h"
#include "mech/model/MechStr.h"
#include "mech/util/MaterialUtil.h"
#include "physics/utils/ClassRegister.h"
#include "platform/phys/Constraint.h"

namespace mech {

std::shared_ptr<Gear> Gear::create() { return std::shared_ptr<Gear>(new Gear()); }

Gear::Gear() {
  // No friction and no bounce: meshing teeth push each other round without
  // sticking or jumping apart.
  platform::phys::Material m;
  m.elasticity = 0;
  m.dynamicFriction = 0;
  m.staticFriction = 0;
  m.density = 2;
  m.rollingFriction = 0;
  _material = m;
  setDefineMaterialSkin(SKIN);
  setAllowSlice(false);
}

void Gear::init() {
  // Read before the base build, which makes the body: a later init on a gear that has one leaves
  // bullet flag and skin alone.
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!fresh || !_body) return;
  _body->setBullet(true);
  createMaterialSkin();
}

void Gear::update() {
  MechanicsBase::update();
  // Expired covers both a bearing never found and one whose view is gone.
  if (centerJoint_.expired()) findCenterJoint();
}

// Takes the first constraint whose view is a GearJointView and skips the others. The static cast
// relies on each stored view being a DisplayObject.
void Gear::findCenterJoint() {
  if (!_body) return;
  for (auto* c : _body->constraints()) {
    auto view = std::dynamic_pointer_cast<GearJointView>(
        std::static_pointer_cast<platform::display::DisplayObject>(c->userData().view.lock()));
    if (!view) continue;
    setCenterJoint(view);
    // Makes this gear the view's delete target, also when the bearing was found by search.
    view->setDefineDeleteTarget(std::static_pointer_cast<MechanicsBase>(shared_from_this()));
    return;
  }
}

void Gear::createMaterialSkin(const std::optional<platform::display::Matrix>& matrix,
                              const std::shared_ptr<platform::display::Texture>&) {
  if (materialSkin->parent()) return;  // drawn once; a material change redraws through the base
  addChild(materialSkin);
  auto& g = materialSkin->graphics();
  g.clear();
  g.lineStyle(2, 0xFFFFFF);
  auto texture = MaterialUtil::getTexture(defineMaterialSkin());
  if (!texture || !points || points->empty()) return;
  g.beginTextureFill(texture, matrix);
  // Traces the outline and closes it by hand: three points give a move to the first, lines to the
  // second and third, then a line back to the first.
  g.moveTo(points->front().x, points->front().y);
  for (std::size_t i = 1; i < points->size(); ++i) g.lineTo((*points)[i].x, (*points)[i].y);
  g.lineTo(points->front().x, points->front().y);
  g.endFill();
}

void Gear::creatCenterJoint() {
  if (!_body) return;
  // The request carries the body's current position and the gear itself, so a gear without a body
  // sends nothing.
  auto vo = std::make_shared<CreateJointVO>(nullptr, _body->position(), true);
  vo->userData.gear = std::static_pointer_cast<MechanicsBase>(shared_from_this());
  sendNotification(MechStr::CREATE_GEAR_JOINT_COMMAND, platform::core::Body(vo));
}

void Gear::destory() {
  if (auto view = centerJoint_.lock()) {
    // The link is cleared first, so code that runs during the deletion finds no centre bearing
    // here; the local pointer keeps the view alive until the call returns.
    centerJoint_.reset();
    view->deleteFromFramework();
  }
  MechanicsBase::destory();
}

std::string Gear::getPropertySetClassName() const { return BearingJointView::kPopup; }

// Returns null when the gear has no centre bearing.
std::shared_ptr<MechanicsBase> Gear::allowSetingView() {
  if (centerJoint_.expired()) findCenterJoint();
  return centerJoint_.lock();
}

void Gear::setCenterJoint(const std::shared_ptr<JointView>& view) { centerJoint_ = view; }

void Gear::registerClass() {
  auto& reg = physics::ClassRegister::getInstance();
  // Makes repeated registration harmless: the first entry stays.
  if (reg.has(physics::ClassRole::Apparatus, kClassName)) return;
  reg.add<experimentalApparatus::EABase>(physics::ClassRole::Apparatus, kClassName, [] {
    return std::static_pointer_cast<experimentalApparatus::EABase>(Gear::create());
  });
}

}  // namespace mech
