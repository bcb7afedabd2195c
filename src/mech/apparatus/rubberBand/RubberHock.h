#pragma once
// RubberHock: one end of a rubber band, a 30 x 30 hook. Free, it is a solid
// end that rests only on walls, the floor, boards and the lab table and
// passes through everything else (never through another band end: all ends
// share one group whose members ignore each other); held by a band anchor
// or a hook it becomes a sensor without friction. It joins the hanging
// hooks in the common way and is caught by band anchors (carts, nails).
// While its band is dragged both ends are marked dragged and no anchor
// catches them.

#include <cstdint>
#include <memory>

#include "mech/base/HockBase.h"
#include "mech/hook/IRubberBandEnd.h"

namespace platform::phys {
class InteractionGroup;
class PreListener;
}  // namespace platform::phys

namespace mech {

class RubberHock : public HockBase, public IRubberBandEnd {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::RubberHock";
  static constexpr double kSize = 30;
  // Dynamic friction of a free end and of an end in use.
  static constexpr double kFreeFriction = 1, kUsedFriction = 0;

  static std::shared_ptr<RubberHock> create();
  ~RubberHock() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "RubberHock"; }

  // The group every band end is in (one per program, kept in the Context).
  static const std::shared_ptr<platform::phys::InteractionGroup>& bandGroup();

  // The hook build, then: solid, no turning, the band-end type, drag
  // priority, the contact filter, the hanging-hook listener, drag listeners.
  void init() override;
  // An end in use is a sensor without friction; a free end is solid.
  void update() override;
  void destory() override;

  // IRubberBandEnd.
  std::shared_ptr<HockBase> linkOne() const override { return linkOne_.lock(); }
  void setLinkOne(const std::shared_ptr<HockBase>& hook) override { linkOne_ = hook; }
  void linkHock(const std::shared_ptr<HockBase>& hook) override;
  void setTar(const std::shared_ptr<HockBase>& hook) override { tar_ = hook; }
  std::shared_ptr<HockBase> tar() const { return tar_.lock(); }

  // The band's other end.
  std::shared_ptr<RubberHock> other() const { return other_.lock(); }
  void setOther(const std::shared_ptr<RubberHock>& end) { other_ = end; }
  // Held by an anchor or a hook.
  bool inUse() const;
  // The band is being dragged (set on both ends).
  bool bandDragged() const { return draging; }

  // Drag begin and end of this end (the drag tool's events call them).
  void onDragBegin();
  void onDragEnd();

  // Whether a free end rests on a body of this item (walls, floor, boards,
  // the lab table) rather than passing through it.
  static bool restsOn(const std::shared_ptr<platform::display::DisplayObject>& item);

 protected:
  RubberHock();
  // Solid or sensor with the friction of that state, on every shape.
  void applyState(bool sensor, double friction);

 private:
  std::weak_ptr<HockBase> linkOne_, tar_;
  std::weak_ptr<RubberHock> other_;
  std::shared_ptr<platform::phys::PreListener> contactFilter_;
  std::uint64_t dragBeginListener_ = 0, dragEndListener_ = 0;
};

}  // namespace mech
