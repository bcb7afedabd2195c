/*
 * Turns a joint request into a constraint and, for kinds that have one, a view bound to it. run()
 * settles the bodies, calls the virtual makeJoint, then creates a view or re-binds the one in the
 * request, and writes joint and view back into the request for its caller. Derived commands vary
 * the steps through makeJoint, viewClassName and prepareView.
 */
#include "mech/command/joint/CreateJointCommand.h"

#include "experimentalApparatus/EABase.h"
#include "mech/joint/ElasticConstraint.h"
#include "mech/joint/JointUtil.h"
#include "mech/joint/JointView.h"
#include "mech/util/BodyUtil.h"
#include "physics/logging/Printer.h"
#include "physics/utils/ClassRegister.h"
#include "platform/phys/Body.h"
#include "platform/phys/PivotJoint.h"

namespace mech {

using platform::core::Value;
using platform::phys::Constraint;

void CreateJointCommand::execute(const platform::mvc::Notification& note) {
  auto vo = note.getBody().object<CreateJointVO>();
  if (!vo) return;
  run(*vo);
}

void CreateJointCommand::run(CreateJointVO& vo) {
  // Cleared first, so that an early return never leaves the joint of an earlier run in the
  // request.
  vo.userData.joint.reset();
  std::optional<JointProVO> jp = vo.jp;
  if (!jp && vo.vec) jp = JointUtil::getJointProUnderPoint(*vo.vec);
  if (!jp) return;

  auto joint = makeJoint(vo, *jp);
  vo.userData.joint = joint;
  if (!joint) return;

  if (!vo.jointView) {
    const std::string name = viewClassName();
    // A kind without a view still succeeds here: the joint is already in userData and vo.jointView
    // stays null.
    if (name.empty()) return;
    auto view = std::dynamic_pointer_cast<JointView>(
        physics::ClassRegister::getInstance().create<experimentalApparatus::EABase>(
            physics::ClassRole::Apparatus, name));
    if (!view) {
      physics::Printer::print("CreateJointCommand", "no joint view class", name);
      return;
    }
    prepareView(*view);
    view->setAllowSaveData(vo.allowFrameworkSave);
    // Copied before vo.jointView is set, so the request stored on the view holds the joint but no
    // pointer back to the view.
    view->createJointVO = std::make_shared<CreateJointVO>(vo);
    view->bindJoint(joint);
    vo.jointView = view;
    // Comes last, so the view is configured and bound by the time it is added.
    BodyUtil::addBody(view, 0, 0, vo.save);
  } else {
    vo.jointView->bindJoint(joint);
    vo.jointView->setAllowSaveData(vo.allowFrameworkSave);
  }
}

std::shared_ptr<Constraint> CreateJointCommand::makeJoint(CreateJointVO&, const JointProVO& jp) {
  return basePivot(jp);
}

std::shared_ptr<Constraint> CreateJointCommand::basePivot(const JointProVO& jp) {
  auto pin = JointUtil::createPivotJoint(jp.body1, jp.body2, jp.anchor1.value_or(platform::phys::Vec2{}),
                                         jp.anchor2.value_or(platform::phys::Vec2{}));
  // A derived kind may undo this afterwards: the gear command sets stiff back to true on the pin
  // it gets from here.
  pin->stiff = false;
  pin->frequency = BASE_PIVOT_FREQUENCY;
  return pin;
}

bool CreateJointCommand::eitherDynamic(const JointProVO& jp) {
  // A null body counts as not dynamic, so null with a static body gives false.
  return (jp.body1 && jp.body1->isDynamic()) || (jp.body2 && jp.body2->isDynamic());
}

void CreateJointCommand::copyProperty(Constraint& joint, const Value& property) {
  if (!property.isObject()) return;
  for (const auto& key : property.keys()) {
    const Value& v = property[key];
    // A value of another type leaves the field as it was and logs nothing: a text "5" for
    // frequency changes nothing.
    auto number = [&](double& field) {
      if (v.isNumber()) field = v.toNumber();
    };
    auto flag = [&](bool& field) {
      if (v.isBool()) field = v.toBool();
    };
    if (key == "frequency") {
      number(joint.frequency);
    } else if (key == "damping") {
      number(joint.damping);
    } else if (key == "maxForce") {
      number(joint.maxForce);
    } else if (key == "maxError") {
      number(joint.maxError);
    } else if (key == "stiff") {
      flag(joint.stiff);
    } else if (key == "active") {
      flag(joint.active);
    } else if (key == "breakUnderForce") {
      flag(joint.breakUnderForce);
    } else if (key == "removeOnBreak") {
      flag(joint.removeOnBreak);
    } else if (key == "ignore") {
      if (v.isBool()) joint.setIgnore(v.toBool());
    } else if (auto* elastic = dynamic_cast<ElasticConstraint*>(&joint); elastic && key == "springLength") {
      number(elastic->springLength);
    } else {
      // Also reached by springLength when the joint is not an ElasticConstraint, since the cast
      // above then gives null.
      physics::Printer::print("CreateJointCommand", "joint setting not known", key);
    }
  }
}

}  // namespace mech
