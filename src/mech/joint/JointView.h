#pragma once
// JointView: the bench item that stands for one joint: a small kinematic
// sensor body that follows the joint's second anchor every frame (the tools
// tap it, nothing collides with it), the joint's save record (the point and
// the identifiers of the two bodies, none for the world body) and its
// rebuild through the kind's joint command. Moved by the move tool, it
// re-binds its joint to the bodies under its new place, or deletes itself
// over nothing. Kinds: weld, rope link, bearing, gear centre, spring.

#include <memory>
#include <optional>
#include <string>

#include "interfaces/IJoint.h"
#include "mech/base/MechanicsBase.h"
#include "mech/joint/CreateJointVO.h"

namespace platform::phys {
class Constraint;
}

namespace mech {

class JointView : public MechanicsBase, public interfaces::IJoint {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.joint::JointView";
  static constexpr const char* WELD_VIEW = "cn.com.mirelo.mech.joint::WeldJointVIew";
  static constexpr const char* ROPE_VIEW = "cn.com.mirelo.mech.joint::RopeJointView";
  static constexpr const char* BEARING_VIEW = "cn.com.mirelo.mech.joint::BearingJointView";
  static constexpr const char* GEAR_VIEW = "cn.com.mirelo.mech.joint::GearJointView";
  static constexpr const char* SPRING_VIEW = "cn.com.mirelo.mech.joint::SpringJointView";
  // The picture atlas of the joint views.
  static constexpr const char* ATLAS = "joint";

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "JointView"; }

  // The joint this view stands for (none until bound, or when its bodies
  // were not found on restore).
  std::shared_ptr<platform::phys::Constraint> joint;
  // The request that made this view; none for a restored view.
  std::shared_ptr<CreateJointVO> createJointVO;

  // Stores the joint and makes this view the joint's user-data view.
  virtual void bindJoint(const std::shared_ptr<platform::phys::Constraint>& j);

  // Selectable joint views are tapped and outlined by the tools; sets canSelect too.
  bool jointViewCanSelect() const { return jointViewCanSelect_; }
  void setJointViewCanSelect(bool on) {
    jointViewCanSelect_ = on;
    setCanSelect(on);
  }

  bool sensorEnabled() const override;
  void setSensorEnabled(bool on) override;

  void init() override;
  // Follows the joint: the body at the second anchor (unless the move tool
  // holds it), turned with the second body for kinds that turn.
  void update() override;
  Value getData() override;
  void setData(const Value& record) override;
  // Takes the joint out of the world, then the body.
  void destory() override;

  // The joint's bodies (the world body where the joint has none) and anchors
  // in their frames; none without a pin, weld or spring joint.
  struct Ends {
    std::shared_ptr<platform::phys::Body> body1, body2;
    platform::phys::Vec2 anchor1, anchor2;
  };
  std::optional<Ends> jointEnds() const;

 protected:
  JointView();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }
  bool isSensorItem() const override { return true; }
  // The notification that rebuilds this kind's joint on restore.
  virtual std::string restoreCommand() const = 0;
  // Weld, bearing and gear views turn with the joint's second body.
  virtual bool turnsWithBody2() const { return true; }
  // Kinds adjust the restore request (rope ends) and read their own keys after it.
  virtual void beforeRestore(CreateJointVO& vo) {}
  virtual void afterRestore(const Value& record) {}
  // "setBodyState": re-bind when the body may move again (bit 1).
  virtual void onBodyState(int state);
  // Puts the body on the joint's second anchor (unless the move tool holds
  // it), turned with the second body for kinds that turn.
  void followJoint();
  // Re-binds the joint to the bodies under the view; deletes the view when that refuses.
  void rebindUnderView();

 private:
  bool jointViewCanSelect_ = false;
  bool listening_ = false;
};

}  // namespace mech
