/*
 * Gives bench items their shared behaviour: naming, part layout, lookup of neighbours and stacking
 * order. Layout runs from registerPart through partByName to updateXY, which places parts through
 * the virtual placePart. Lookup and stacking both unwrap bench children with componentOf, and rely
 * on the item being inside a shell that is inside a container. Without that place they return
 * nothing or do nothing.
 */
#include "experimentalApparatus/EABase.h"

#include <nlohmann/json.hpp>

#include "experimentalApparatus/IAddEqChild.h"
#include "experimentalApparatus/ISetDragPivotP.h"
#include "physics/logging/Printer.h"
#include "platform/display/DisplayObjectContainer.h"

namespace experimentalApparatus {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::Event;

std::shared_ptr<EABase> EABase::create() { return std::shared_ptr<EABase>(new EABase()); }

EABase::EABase() {
  // The listeners live on this object itself, so `this` outlives them.
  addEventListener(Event::ADDED_TO_STAGE, [this](Event& e) { added(e); });
  addEventListener(Event::REMOVED_FROM_STAGE, [this](Event& e) { removed(e); });
}

EABase::~EABase() = default;

const std::string& EABase::category() const {
  // Empty means not yet derived, so a non-empty name given to setCategory is kept. The constructor
  // could not do this, since the virtual call there would not reach a subclass.
  if (category_.empty()) {
    std::string q = qualifiedClassName();
    auto at = q.rfind("::");
    category_ = at == std::string::npos ? q : q.substr(at + 2);
  }
  return category_;
}

EABase::Value EABase::getData() {
  Value record = Value::object();
  record["classType"] = qualifiedClassName();
  return record;
}

void EABase::removed(Event&) { physics::Printer::print("removed", qualifiedClassName()); }

void EABase::registerPart(const std::string& name, std::function<DisplayPtr()> get) {
  parts_[name] = std::move(get);
}

EABase::DisplayPtr EABase::partByName(const std::string& name, bool* known) const {
  // `known` separates an unregistered name, which updateXY skips, from a registered part whose
  // getter answers null, which ends the layout pass.
  auto it = parts_.find(name);
  *known = it != parts_.end();
  return *known && it->second ? it->second() : nullptr;
}

void EABase::updateXY() {
  // With exceptions turned off, malformed text yields a discarded value, which the object check
  // below turns away.
  nlohmann::json layout = nlohmann::json::parse(xyMessage, nullptr, false);
  if (!layout.is_object()) {
    physics::Printer::print("updateXY is fail");
    return;
  }
  for (auto& [name, entry] : layout.items()) {
    bool known = false;
    auto part = partByName(name, &known);
    if (!known) continue;
    if (!part || !entry.is_object() || !entry.value("x", nlohmann::json()).is_number() ||
        !entry.value("y", nlohmann::json()).is_number()) {
      physics::Printer::print("updateXY is fail");
      return;
    }
    placePart(*part, {entry["x"].get<double>(), entry["y"].get<double>()});
    // Every display object has a pivot; the entry's is applied when it gives one.
    if (entry.value("pivotX", nlohmann::json()).is_number()) part->setPivotX(entry["pivotX"].get<double>());
    if (entry.value("pivotY", nlohmann::json()).is_number()) part->setPivotY(entry["pivotY"].get<double>());
  }
}

void EABase::placePart(DisplayObject& part, const platform::display::Point& local) {
  part.setX(local.x);
  part.setY(local.y);
}

EABase::DisplayPtr EABase::componentOf(const DisplayObject& child) {
  if (auto* holder = dynamic_cast<const physics::IComponentHolder*>(&child)) return holder->component();
  if (auto* box = dynamic_cast<const DisplayObjectContainer*>(&child)) return box->getChildAt(0);
  return nullptr;
}

std::vector<EABase::DisplayPtr> EABase::benchItems() const {
  std::vector<DisplayPtr> out;
  auto shells = physics::PhysicsBridge::getEquipmentShellConatiner();
  if (!shells) return out;
  for (auto& shell : shells->children()) {
    auto* box = dynamic_cast<DisplayObjectContainer*>(shell.get());
    if (box && box->numChildren() > 0) out.push_back(box->getChildAt(0));
  }
  return out;
}

std::vector<std::shared_ptr<EABase>> EABase::get_relation(const std::string& categories) const {
  std::vector<std::shared_ptr<EABase>> out;
  auto* shell = parent();
  auto* holder = shell ? shell->parent() : nullptr;
  if (!holder) return out;
  for (int i = holder->numChildren() - 1; i >= 0; --i) {
    auto child = holder->getChildAt(i);
    auto item = child ? std::dynamic_pointer_cast<EABase>(componentOf(*child)) : nullptr;
    // The brackets make this plain substring search match whole names: "[wire]" is not found in
    // "[wirebox]".
    if (item && categories.find("[" + item->category() + "]") != std::string::npos) out.push_back(item);
  }
  return out;
}

// Example with five children, bottom to top A, C1, S, C2, B, where S is this shell and C1 and C2
// are conductors. C1 goes to index 4, C2 to 3, then S to 5 - 2 - 1 = 2, giving A, B, S, C2, C1.
void EABase::toTop() {
  auto box = container.lock();
  if (!box) return;
  std::vector<DisplayPtr> conductors;
  for (auto& child : box->children()) {
    auto item = std::dynamic_pointer_cast<EABase>(componentOf(*child));
    if (item && item->category() == "conductor") conductors.push_back(child);
  }
  const int n = box->numChildren();
  // Moves a child up by swapping neighbours, so the children it passes keep their order among
  // themselves. A child not in the box, or already at or above its target, stays put; n bounds the
  // loop.
  auto raise = [&](DisplayObject* child, int target) {
    for (int guard = 0; guard < n; ++guard) {
      int at = box->getChildIndex(child);
      if (at < 0 || at >= target || at + 1 >= box->numChildren()) return;
      box->swapChildrenAt(at, at + 1);
    }
  };
  // The conductor found lowest gets the highest slot, so later ones stop beneath it and do not
  // push it down again.
  for (std::size_t i = 0; i < conductors.size(); ++i) raise(conductors[i].get(), n - 1 - int(i));
  // A shell that is itself a conductor already sits above this target and is left there.
  if (auto shell = realer.lock()) raise(shell.get(), n - int(conductors.size()) - 1);
}

void EABase::takeDragPivot(const Point& point) {
  if (auto* pivot = dynamic_cast<ISetDragPivotP*>(this)) pivot->set_dragPivotP(point);
}

void EABase::meetPlaced(const DisplayPtr& placed) {
  auto* partner = dynamic_cast<IAddEqChild*>(this);
  if (!partner) return;
  if (auto item = std::dynamic_pointer_cast<EABase>(placed)) partner->addEqChild(item);
}

}  // namespace experimentalApparatus
