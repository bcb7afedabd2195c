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
// the capability interfaces of this folder, found with dynamic_cast.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "experimentalApparatus/IComponentHolder.h"
#include "interfaces/IEABase.h"
#include "physics/PhysicsBridge.h"
#include "physics/base/BaseSprite.h"
#include "platform/core/Value.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace experimentalApparatus {

class EABase : public physics::BaseSprite, public interfaces::IEABase {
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

  // Save and restore (the shell forwards these).
  virtual void setAllowSaveData(bool value) { allowSaveData_ = value; }
  virtual bool getAllowSaveData() const { return allowSaveData_; }
  // First restore step, run on every restored item before any setData.
  virtual void setDataBeforeAddToStage(const Value& record) {}
  // A new record {classType: qualifiedClassName()}; subclasses add their keys.
  virtual Value getData();
  virtual void setData(const Value& record) {}

  // True: a touch never starts a bench drag of the shell, and one in
  // progress is dropped.
  virtual bool cannotSystemDrag() const { return cannotSystemDrag_; }
  virtual void setCannotSystemDrag(bool on) { cannotSystemDrag_ = on; }
  // True: the bench does not raise the shell when the item is touched.
  virtual bool cantToTop() const { return cantToTop_; }
  virtual void setCantToTop(bool on) { cantToTop_ = on; }

  // Each step of a bench drag: dragIng(), then onMoveWithOffset with the
  // step's offset in stage units.
  virtual void onMoveWithOffset(double offsetX, double offsetY) {}
  virtual void dragIng() {}

  // Read when present (none: the member is absent).
  // Placement point in stage units for an item added by a tap.
  virtual std::optional<Point> footholdGlobalPoint() const { return std::nullopt; }
  // Offset added to the placement point.
  virtual std::optional<Point> dragDropPoint() const { return std::nullopt; }
  // Part kept on screen when placed and held inside the stage by the drag
  // tool, in the item's units (mechanics items).
  virtual std::optional<Rectangle> dragRect() const { return std::nullopt; }
  // Part held inside the drag bounds during a bench drag (item's units).
  virtual std::optional<Rectangle> dragrect() const { return std::nullopt; }
  // Bench drag bounds in stage units instead of (0, 0, 2048, H).
  virtual std::optional<Rectangle> dragBound() const { return std::nullopt; }
  // The preset-value list ({label, data} items then the current index), or
  // null; none: the item has no such member.
  virtual std::optional<Value> numerical() const { return std::nullopt; }
  virtual void setNumerical(const Value& list) {}
  // "ELEC_WIRE" marks a wire.
  virtual std::optional<std::string> classTypeId() const { return std::nullopt; }
  // 2 selects the second hover cursor kind.
  virtual std::optional<int> handType() const { return std::nullopt; }
  // A wire, kept above every other item.
  virtual std::optional<bool> isWrie() const { return std::nullopt; }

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
