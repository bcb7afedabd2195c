#pragma once
// EquipmentShell: the bench's handle on one apparatus. It holds the
// apparatus as its one child (`component`), carries its position on the
// bench, asks for its property panel when the bench sees a double tap on it
// (BenchDoubleTap), builds and
// applies the apparatus's save record, gives the numeric panel the
// apparatus's preset values and passes every step of a bench drag on.
// Members the apparatus may lack are asked through IBenchApparatus's "when
// present" members and the capability interfaces; a missing one counts as
// absent.

#include <memory>
#include <optional>

#include "interfaces/IEABase.h"
#include "physics/interfaces/IBenchApparatus.h"
#include "physics/interfaces/IComponentHolder.h"
#include "platform/core/Value.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace physics {

class EquipmentShell : public platform::display::Sprite, public interfaces::IEABase, public IComponentHolder {
 public:
  using Value = platform::core::Value;
  using DisplayPtr = std::shared_ptr<platform::display::DisplayObject>;

  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.equipment::EquipmentShell";
  // Two touches that begin on one apparatus less than this many ms apart ask
  // for its property panel (the bench counts them: BenchDoubleTap).
  static constexpr double kDoubleTapMs = 200;

  static std::shared_ptr<EquipmentShell> create();
  ~EquipmentShell() override;

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "EquipmentShell"; }

  // The apparatus; set by the bench before the shell is placed, cleared when
  // the shell leaves the stage.
  DisplayPtr component() const override { return component_; }
  void setComponent(DisplayPtr apparatus) { component_ = std::move(apparatus); }
  // The first display child, taken on the first arrival on the stage and
  // cleared on leaving it (the apparatus while the shell is on the bench).
  DisplayPtr child() const { return child_.lock(); }
  // The apparatus as the bench sees it, or null.
  std::shared_ptr<IBenchApparatus> apparatus() const;

  // The numeric panel's memory for this shell: propertySetX, propertySetY
  // (where the apparatus's proSet stood on the first arrival; absent without
  // one), propertyOverlayX (0 or -376), textInput1Text, textInput2Text.
  Value propertySetData = Value::object();

  // The apparatus's touchable flag (false without an apparatus).
  bool apparatusTouchable() const;

  // The save record: the apparatus's own, then the shell's x and y, then a
  // copy of `numerical` when the apparatus has that member. Null without an
  // apparatus. The record handed out last is handed out again (shared) while
  // the apparatus's record, x, y and `numerical` read the same.
  Value getData() const;
  // Takes x and y, a copy of the record's `numerical` when it has that key,
  // then the apparatus's setData and update_res.
  void setData(const Value& record);
  // First half of a restore: x and y (unless the record is null), then the
  // apparatus's own setDataBeforeAddToStage.
  void setDataBeforeAddToStage(const Value& record);
  // The apparatus's answer; false when it is no IBenchApparatus.
  bool getAllowSaveData() const;
  void setAllowSaveData(bool allow);

  bool cannotSystemDrag() const;
  void setCannotSystemDrag(bool on);

  // A copy of the apparatus's preset-value list, or null (no list, or none).
  Value numerical() const;
  // Replaces the apparatus's list with a copy of `list`.
  void setNumerical(const Value& list);
  // Replaces the item at `index` (nothing when the index lies outside the items).
  void setNumericalItem(int index, const Value& item);
  // The values last assigned through the shell; before any, the `data` of
  // the item the list's last element names. Undefined when neither exists.
  Value deassignData() const;
  // Remembers the values and applies them to the apparatus.
  void setDeassignData(const Value& values);
  bool isDamage() const;
  void repair();

  // One step of a bench drag: the apparatus's dragIng(), then its
  // onMoveWithOffset(dx, dy), in stage units.
  void updateWireXY(double dx, double dy);

  // Asks for the apparatus's panel: "SHOW_PROPERTYSET" when it has a
  // non-null `numerical`, else "SHOW_COMMON_PROPERTYSET", the shell as body.
  void requestPropertyPanel();

  // True once the shell has left the stage (it is never put back).
  bool finished() const { return finished_; }

 private:
  EquipmentShell();
  void arrive();
  void leave();

  DisplayPtr component_;
  std::weak_ptr<platform::display::DisplayObject> child_;
  bool arrived_ = false, finished_ = false;
  std::optional<Value> assigned_;
  // The last record getData handed out and what it was made of; the record
  // is undefined while none is kept.
  struct BuiltRecord {
    Value record, apparatusRecord;
    double x = 0, y = 0;
    std::optional<Value> numerical;
  };
  mutable BuiltRecord built_;
  platform::display::EventDispatcher::ListenerId addedId_ = 0, removedId_ = 0;
};

}  // namespace physics
