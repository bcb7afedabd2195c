#pragma once
// HockBase: a hook, a small sensor box that snaps to another hook while the
// two overlap. The pair is held by a breakable stiff pivot joint at the two
// hooks' connection points; a tap on the hook, or lifting its owner straight
// up by more than 20 px during a drag, unhooks it, and the pair may join
// again only 500 ms later. The pair is saved by the hooks' identifiers
// (body1ID, body2ID) and joined again on restore. "bindJoint" and
// "unBindJoint" (HockBaseEvent) go out on both hooks; a break sends neither.
//
// The listeners a hook registers hear every overlap between hooks of the
// listed callback types, not only its own; only the two hooks concerned act,
// and the first of them makes the joint.

#include <cstdint>
#include <memory>
#include <optional>

#include "interfaces/ISensor.h"
#include "interfaces/ISpring.h"
#include "mech/util/EventUtil.h"
#include "mech/body/Box.h"
#include "platform/phys/CbType.h"

namespace platform::phys {
class PivotJoint;
class InteractionListener;
class ConstraintListener;
struct InteractionCallback;
}  // namespace platform::phys

namespace mech {

class HockBase : public Box, public interfaces::ISpring, public interfaces::ISensor {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.base::HockBase";
  // Time after unhooking during which neither hook joins (ms).
  static constexpr double kRebindDelayMs = 500;
  // An upward pull of the owner by more than this (px) unhooks.
  static constexpr double kPullDistance = 20;
  // Largest force of a hook joint (g·px/s²); above it the joint breaks.
  static constexpr double kJointMaxForce = 5000000;
  // Stiffness of the hook joint (Hz), as the joint tools make pivots.
  static constexpr double kJointFrequency = 100000;

  // The owner of a hook that is a spring scale: it may move itself level
  // with a hook-wood block before the two hooks join.
  class ISpringScaleOwner {
   public:
    virtual ~ISpringScaleOwner() = default;
    virtual void jointHockWood(const std::shared_ptr<MechanicsBase>& block) = 0;
  };
  // Marks the owner of a hook that is the wooden block with a hook.
  class IHookWoodOwner {
   public:
    virtual ~IHookWoodOwner() = default;
  };

  static std::shared_ptr<HockBase> create(double x = 0, double y = 0, double width = 12, double height = 12);
  ~HockBase() override;

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "HockBase"; }

  // Joined; stays true for 500 ms after unhooking.
  bool isUseing = false;
  // The partner hook.
  std::weak_ptr<HockBase> bind;
  // The apparatus that owns the hook; set by the owner.
  std::weak_ptr<MechanicsBase> bindParent;

  // Written into a new hook joint's maxError (px per step); its maxForce is
  // always kJointMaxForce. Setting it does not change a joint already made.
  double jointMaxForce() const { return _jointMaxForce; }
  void setJointMaxForce(double v) { _jointMaxForce = v; }

  // The base init, then every shape a sensor, the body a bullet, and a tap
  // (a touch that moves at most 30 px) unhooks.
  void init() override;
  // Owners call these when a drag of the owner begins (while the hook is in
  // use) and when it ends: the watch for an upward pull.
  void bodyDragBeginHandler();
  void bodyDragEndHandler();
  // The hook joint, or null.
  std::shared_ptr<platform::phys::PivotJoint> getJoint() const { return joint_; }
  // Stores the joint (the hook that makes a joint hands it to its partner).
  void tellJoint(const std::shared_ptr<platform::phys::PivotJoint>& joint) { joint_ = joint; }
  // Unhooks now.
  void unlockJoint0() { unlockJoint(); }
  // Called on the partner while unhooking: forgets the partner.
  virtual void theOtherUnlock() { bind.reset(); }

  // The base record, plus body1ID and body2ID while the hook holds a joint.
  Value getData() override;
  // The base restore, then the pair named by body1ID/body2ID joins when
  // both bodies exist; during a bench rebuild a pair not found yet is tried
  // again once every record is restored.
  void setData(const Value& record) override;
  // Puts the hook's view back where the record has it (`_x`, `_y`), when
  // the record was restored: an owner whose build lays its hook out afresh
  // calls it after, so that a record taken before the next frame (which
  // puts the view on the body) is the one restored.
  void placeViewAsSaved(const Value& record);
  void destory() override;

  // ISpring: the joint anchor in body coordinates; (0, 0) while unset.
  platform::phys::Vec2 connectPosition() const override;
  void setConnectPosition(platform::phys::Vec2 p) override { _connectPosition = p; }
  // ISensor: the first shape's sensor flag; setting changes every shape.
  bool sensorEnabled() const override;
  void setSensorEnabled(bool on) override;

  // The drag watch is on.
  bool isDraging() const { return draging; }

 protected:
  HockBase(double x = 0, double y = 0, double width = 12, double height = 12);

  // Adds the type to the body; with hitAll also listens for every kind of hook.
  void addCbType(const platform::phys::CbTypePtr& type, bool hitAll = false);
  // Registers the two sensor listeners between hooks of options1 and of
  // options2: "ongoing" calls handlerInteraction, "end" clears draging.
  // A second call replaces the first pair.
  void createListener(const platform::phys::CbTypeList& options1, const platform::phys::CbTypeList& options2,
                      int precedence = 0);
  // Every step of an overlap: joins the two bodies unless this hook is
  // dragged or holds a joint.
  virtual void handlerInteraction(platform::phys::InteractionCallback& callback);
  // Joins the two hooks of the bodies when this hook is one of them and
  // neither is in use (see HockBase.cpp).
  virtual void bindJoint(const std::shared_ptr<platform::phys::Body>& body1,
                         const std::shared_ptr<platform::phys::Body>& body2);
  // Takes the joint out of the world and releases both hooks 500 ms later.
  virtual void unlockJoint();

  bool isSensorItem() const override { return true; }
  bool isHookItem() const override { return true; }

  std::optional<platform::phys::Vec2> _connectPosition;
  bool draging = false;
  double _jointMaxForce = 50;

 private:
  static std::shared_ptr<HockBase> hookOf(const std::shared_ptr<platform::phys::Body>& body);
  void onBreak();
  void releaseLater(const std::shared_ptr<platform::phys::PivotJoint>& joint);
  void onStageTouch(platform::display::Event& event);
  void stopStageWatch();
  bool worldReady() const;

  std::shared_ptr<platform::phys::PivotJoint> joint_;
  std::shared_ptr<platform::phys::InteractionListener> ongoingListener_, endListener_;
  std::shared_ptr<platform::phys::ConstraintListener> breakListener_;
  EventUtil::OnClick tap_;
  // The drag watch.
  std::weak_ptr<platform::display::DisplayObject> watchStage_;
  std::uint64_t watchListener_ = 0;
  std::optional<platform::display::Point> watchBegin_;
  bool watchDecided_ = false;
};

}  // namespace mech
