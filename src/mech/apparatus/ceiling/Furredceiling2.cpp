/*
 * Supplies a HockGouBottom hook and a rigid weld to the shared ceiling bar, which asks for both
 * during init().
 */
#include "mech/apparatus/ceiling/Furredceiling2.h"

#include "mech/joint/JointUtil.h"
#include "mech/hook/HockGouBottom.h"
#include "platform/phys/WeldJoint.h"

namespace mech {

std::shared_ptr<Furredceiling2> Furredceiling2::create() {
  return std::shared_ptr<Furredceiling2>(new Furredceiling2());
}

Furredceiling2::Furredceiling2() : CeilingBar(Rectangle{-70, -135, 135, 210}, true) {}

std::shared_ptr<PictureHook> Furredceiling2::makeHook(std::shared_ptr<platform::display::DisplayObject> picture) {
  return HockGouBottom::create(std::move(picture));
}

std::shared_ptr<platform::phys::Constraint> Furredceiling2::joinHook() {
  auto hook = gou_->body();
  // The bar's anchor is taken from where the hook already stands, so the weld keeps it there
  // instead of pulling it elsewhere.
  return JointUtil::createWeldJoint(_body, hook, _body->worldPointToLocal(hook->position()), {0, 0});
}

}  // namespace mech
