#pragma once
// EABase: the base of every apparatus that can stand on the bench. It holds
// the item's category, the bench's references to its container and to the
// item's shell, the allow-save flag, the two drag flags, the layout string of
// named parts (`xyMessage`), the hooks of a bench drag, queries for other
// items on the bench, and the raise-to-top step.
//
// Members the bench, the tools and the frame loop read "when present" are
// virtuals here answering none by default (see docs/reference/mechanics.md, "Apparatus
// members read when present"); operations that only some apparatus have are
// the capability interfaces of this folder, found with dynamic_cast. The
// bench, below this folder, knows an apparatus as physics::IBenchApparatus;
// EABase answers it, and passes the bench's placing on to the capability
// interfaces (ISetDragPivotP, IAddEqChild).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/IEABase.h"
#include "physics/PhysicsBridge.h"
#include "physics/base/BaseSprite.h"
#include "physics/interfaces/IBenchApparatus.h"
#include "physics/interfaces/IComponentHolder.h"
#include "platform/core/Value.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace experimentalApparatus {

class EABase : public physics::BaseSprite, public interfaces::IEABase, public physics::IBenchApparatus {
 public:
  using Value = platform::core::Value;
  using Point = platform::display::Point;
  using Rectangle = platform::display::Rectangle;
  using DisplayPtr = std::shared_ptr<platform::display::DisplayObject>;

  static constexpr const char* kClassName = "cn.com.mirelo.experimentalApparatus::EABase";
  static std::shared_ptr<EABase> create();
  ~EABase() override;

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "EABase"; }

  // The class name after "::" of qualifiedClassName(), set when the item is
  // first shown or asked (the electricity core selects items by it).
  const std::string& category() const;
  void setCategory(std::string c) { category_ = std::move(c); }

  // The bench's equipment container and this item's shell; set by the bench
  // when it wraps the item, cleared when the shell leaves the stage. Weak:
  // the container owns the shell, the shell owns the item.
  std::weak_ptr<platform::display::DisplayObjectContainer> container;
  std::weak_ptr<platform::display::DisplayObjectContainer> realer;
  void setBenchPlace(std::weak_ptr<platform::display::DisplayObjectContainer> c,
                     std::weak_ptr<platform::display::DisplayObjectContainer> shell) override {
    container = std::move(c);
    realer = std::move(shell);
  }
  // The bench's placing, passed on: to ISetDragPivotP::set_dragPivotP when
  // this item is one, and, when this item is an IAddEqChild, the placed
  // item to addEqChild when that is an EABase.
  void takeDragPivot(const Point& point) override;
  void meetPlaced(const DisplayPtr& placed) override;

  // Save and restore (the shell forwards these).
  void setAllowSaveData(bool value) override { allowSaveData_ = value; }
  bool getAllowSaveData() const override { return allowSaveData_; }
  // First restore step, run on every restored item before any setData.
  void setDataBeforeAddToStage(const Value& record) override {}
  // A new record {classType: qualifiedClassName()}; subclasses add their keys.
  Value getData() override;
  void setData(const Value& record) override {}

  // True: a touch never starts a bench drag of the shell, and one in
  // progress is dropped.
  bool cannotSystemDrag() const override { return cannotSystemDrag_; }
  void setCannotSystemDrag(bool on) override { cannotSystemDrag_ = on; }
  // True: the bench does not raise the shell when the item is touched.
  bool cantToTop() const override { return cantToTop_; }
  virtual void setCantToTop(bool on) { cantToTop_ = on; }

  // Each step of a bench drag: dragIng(), then onMoveWithOffset with the
  // step's offset in stage units.
  void onMoveWithOffset(double offsetX, double offsetY) override {}
  void dragIng() override {}

  // Read when present (none: the member is absent).
  // Placement point in stage units for an item added by a tap.
  std::optional<Point> footholdGlobalPoint() const override { return std::nullopt; }
  // Offset added to the placement point.
  std::optional<Point> dragDropPoint() const override { return std::nullopt; }
  // Part kept on screen when placed and held inside the stage by the drag
  // tool, in the item's units (mechanics items).
  std::optional<Rectangle> dragRect() const override { return std::nullopt; }
  // Part held inside the drag bounds during a bench drag (item's units).
  std::optional<Rectangle> dragrect() const override { return std::nullopt; }
  // Bench drag bounds in stage units instead of (0, 0, 2048, H).
  std::optional<Rectangle> dragBound() const override { return std::nullopt; }
  // The preset-value list ({label, data} items then the current index), or
  // null; none: the item has no such member.
  std::optional<Value> numerical() const override { return std::nullopt; }
  void setNumerical(const Value& list) override {}
  // "ELEC_WIRE" marks a wire.
  std::optional<std::string> classTypeId() const override { return std::nullopt; }
  // 2 selects the second hover cursor kind.
  std::optional<int> handType() const override { return std::nullopt; }
  // A wire, kept above every other item.
  std::optional<bool> isWrie() const override { return std::nullopt; }

  // The items on the bench that are a T: the first child of every shell in
  // the equipment container, bottom to top.
  template <class T>
  std::vector<std::shared_ptr<T>> getChildrenByClass() const {
    std::vector<std::shared_ptr<T>> out;
    for (auto& item : benchItems())
      if (auto t = std::dynamic_pointer_cast<T>(item)) out.push_back(std::move(t));
    return out;
  }
  // The items whose category, wrapped as "[category]", occurs in
  // `categories`: the component of every child of the container that holds
  // this item's shell, from the top child down.
  std::vector<std::shared_ptr<EABase>> get_relation(const std::string& categories) const;

  // The wrapped item of a bench child: a component holder's component, else
  // the child's first child; null when there is none.
  static DisplayPtr componentOf(const platform::display::DisplayObject& child);

 protected:
  EABase();

  // Layout of named parts: a JSON object from part name to {x, y, pivotX,
  // pivotY, ww, hh} (ww and hh are not applied).
  std::string xyMessage;
  // Names a part for the layout; the getter answers the part (null: the
  // layout pass fails there).
  void registerPart(const std::string& name, std::function<DisplayPtr()> get);
  DisplayPtr partByName(const std::string& name, bool* known) const;
  // Places every named part from xyMessage; any error ends the pass with the
  // log line "updateXY is fail" (parts already placed stay placed).
  virtual void updateXY();
  // Puts one part of the layout at `local` (this item's coordinates).
  virtual void placePart(platform::display::DisplayObject& part, const platform::display::Point& local);

  virtual void added(platform::display::Event& event) {}
  virtual void removed(platform::display::Event& event);

  // Raises the shell to just below the "conductor" items, which are put on
  // top first (see the class comment).
  virtual void toTop();

 private:
  std::vector<DisplayPtr> benchItems() const;

  mutable std::string category_;
  bool cannotSystemDrag_ = false;
  bool cantToTop_ = false;
  bool allowSaveData_ = true;
  std::map<std::string, std::function<DisplayPtr()>> parts_;
};

}  // namespace experimentalApparatus
