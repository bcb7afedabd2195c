#pragma once
// CreateJointCommand ("createJointCommand", body: shared_ptr<CreateJointVO>):
// the procedure every joint command runs, and its own kind, a soft pin
// (10^7 Hz) without a view. The bodies come from the request's jp, else from
// under its vec; the joint made goes into userData.joint (none on a refusal,
// when nothing changes). A request without a view gets a new view on the
// bench (kinds that have one), with an undo snapshot when `save`; a request
// with a view re-binds that view and adds nothing.

#include <memory>
#include <string>

#include "mech/joint/CreateJointVO.h"
#include "platform/core/Value.h"
#include "platform/mvc/Command.h"

namespace platform::phys {
class Constraint;
}

namespace mech {

class JointView;

class CreateJointCommand : public platform::mvc::SimpleCommand {
 public:
  // The softness frequency (Hz) of the base pin; the pin is made soft with it.
  static constexpr double BASE_PIVOT_FREQUENCY = 10000000;

  void execute(const platform::mvc::Notification& note) override;

  // Copies each known key of a settings record onto the joint (frequency,
  // damping, stiff, active, maxForce, maxError, breakUnderForce,
  // removeOnBreak, ignore; springLength on springs). Other keys are logged.
  static void copyProperty(platform::phys::Constraint& joint, const platform::core::Value& property);

 protected:
  // Makes this kind's joint (in the world); null refuses.
  virtual std::shared_ptr<platform::phys::Constraint> makeJoint(CreateJointVO& vo, const JointProVO& jp);
  // The qualified class name of this kind's new view; empty for none.
  virtual std::string viewClassName() const { return {}; }
  // Settings of a new view before it goes on the bench.
  virtual void prepareView(JointView& view) {}
  // The procedure, for kinds that wrap it.
  void run(CreateJointVO& vo);
  // The base pin of the table: rigid pivot made soft at 10^7 Hz.
  static std::shared_ptr<platform::phys::Constraint> basePivot(const JointProVO& jp);
  static bool eitherDynamic(const JointProVO& jp);
};

}  // namespace mech
