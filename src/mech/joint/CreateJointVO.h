#pragma once
// CreateJointVO: a request to the joint commands ("createWeldJointCommand"
// and the others): the bodies and anchors of the joint (`jp`), or a world
// point under which the command finds them (`vec`); the view to bind the new
// joint to, or none for a new view put on the bench. The command writes the
// joint it made (none when it refused) into userData.joint before the send
// returns. Travels as a shared_ptr<CreateJointVO>.

#include <memory>
#include <optional>

#include "mech/joint/JointProVO.h"
#include "platform/phys/Vec2.h"

namespace platform::phys {
class Constraint;
}

namespace mech {

class JointView;
class MechanicsBase;

struct CreateJointVO {
  explicit CreateJointVO(std::shared_ptr<JointView> view = nullptr,
                         std::optional<platform::phys::Vec2> point = std::nullopt, bool saveData = false)
      : jointView(std::move(view)), vec(point), save(saveData) {}

  // The view to bind; none asks for a new view.
  std::shared_ptr<JointView> jointView;
  // World point of the joint; read only when jp is none.
  std::optional<platform::phys::Vec2> vec;
  // The bodies and anchors (body frames; world points for springs).
  std::optional<JointProVO> jp;
  // A new view's addition to the bench takes an undo snapshot.
  bool save = false;
  // The view is written into scene records.
  bool allowFrameworkSave = true;

  struct UserData {
    // In: coil zigzags of a spring view.
    std::optional<int> count;
    // In: the gear whose centre joint is asked for.
    std::shared_ptr<MechanicsBase> gear;
    // Out: the joint made, or none when the command refused.
    std::shared_ptr<platform::phys::Constraint> joint;
  } userData;
};

}  // namespace mech
