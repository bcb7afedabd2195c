/*
 * Forwards bench calls to the apparatus, reaching it through interface casts, so an apparatus
 * lacking an interface gives a null, false or empty answer or makes the call do nothing. The
 * component and its display child must be in place before the shell goes on the stage, because
 * arrive() reads both. It runs once and registers leave(), which drops the apparatus for good.
 * Between those points getData() reuses its last record while nothing it was built from has
 * changed.
 */
#include "physics/view/equipment/EquipmentShell.h"

#include <bit>
#include <cstdint>

#include "physics/PhysicsFacade.h"
#include "physics/data/AppStr.h"
#include "physics/interfaces/INumericalApparatus.h"
#include "platform/core/Clock.h"
#include "platform/core/Context.h"
#include "platform/display/TouchEvent.h"

namespace physics {

using platform::display::Event;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

std::shared_ptr<EquipmentShell> EquipmentShell::create() {
  return std::shared_ptr<EquipmentShell>(new EquipmentShell());
}

EquipmentShell::EquipmentShell() {
  setName("component");
  addedId_ = addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { arrive(); });
}

EquipmentShell::~EquipmentShell() = default;

std::shared_ptr<IBenchApparatus> EquipmentShell::apparatus() const {
  // Null both for no component and for a component that is not an IBenchApparatus; callers treat
  // the two alike.
  return std::dynamic_pointer_cast<IBenchApparatus>(component_);
}

bool EquipmentShell::apparatusTouchable() const { return component_ && component_->touchable(); }

void EquipmentShell::arrive() {
  // The first arrival only: a shell that left the stage is finished.
  if (arrived_) return;
  arrived_ = true;
  removeEventListener(Event::ADDED_TO_STAGE, addedId_);
  // Needs the apparatus to be added as a child already. Only a weak pointer is kept, so child_
  // does not prolong its life.
  child_ = getChildAt(0);
  propertySetData = Value::object();
  if (auto* numeric = dynamic_cast<INumericalApparatus*>(component_.get())) {
    if (auto pro = numeric->proSet()) {
      propertySetData["propertySetX"] = pro->x();
      propertySetData["propertySetY"] = pro->y();
    }
  }
  propertySetData["propertyOverlayX"] = 0;
  propertySetData["textInput1Text"] = "";
  propertySetData["textInput2Text"] = "";
  removedId_ = addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) { leave(); });
}

void EquipmentShell::leave() {
  // Has to come before the reset, since apparatus() reads component_ and would return null
  // afterwards.
  if (auto a = apparatus()) a->setBenchPlace({}, {});
  component_.reset();
  child_.reset();
  removeEventListener(Event::REMOVED_FROM_STAGE, removedId_);
  finished_ = true;
}

void EquipmentShell::requestPropertyPanel() {
  auto self = std::static_pointer_cast<EquipmentShell>(shared_from_this());
  // An empty list is not null, so it still asks for the numeric panel.
  bool numeric = !numerical().isNull();
  PhysicsFacade::getInstance().sendNotification(numeric ? AppStr::SHOW_PROPERTYSET : AppStr::SHOW_COMMON_PROPERTYSET,
                                                platform::core::Body(self));
}

EquipmentShell::Value EquipmentShell::getData() const {
  if (!component_) return Value::null();
  auto a = apparatus();
  Value record = a ? a->getData() : Value::object();
  // Anything but an object is replaced, so that x and y can be written as keys below.
  if (!record.isObject()) record = Value::object();
  std::optional<Value> list = a ? a->numerical() : std::nullopt;
  // The record handed out last stands while its parts read the same: an
  // apparatus that hands out its own record again makes this compare at once.
  auto bits = [](double d) { return std::bit_cast<std::uint64_t>(d); };
  // Comparing positions by bits lets a NaN match itself, where == would rebuild the record on
  // every call; it also tells 0 from -0.
  if (!built_.record.isUndefined() && bits(x()) == bits(built_.x) && bits(y()) == bits(built_.y) &&
      list == built_.numerical && record == built_.apparatusRecord)
    return built_.record;
  // Kept as the apparatus gave it, before x, y and numerical are added, because the next call
  // compares it with a record in that same form.
  built_.apparatusRecord = record;
  built_.x = x();
  built_.y = y();
  built_.numerical = list;
  record["x"] = x();
  record["y"] = y();
  // An apparatus without the member gets no key at all, while one whose list is null is saved with
  // null; setData() tells these apart by testing for the key.
  if (list) record["numerical"] = list->isNull() ? Value::null() : *list;
  // A value of its own (no reference into it is held), so copies share it.
  built_.record = Value(std::move(record.asObject()));
  return built_.record;
}

void EquipmentShell::setData(const Value& record) {
  // A position that is not a number would put the shell nowhere: keep the old one.
  if (record["x"].isNumber()) setX(record["x"].toNumber());
  if (record["y"].isNumber()) setY(record["y"].toNumber());
  auto a = apparatus();
  if (!a) return;
  // The list goes in before the apparatus's own data, and update_res() runs last, when both have
  // been applied. A key holding null is passed on too.
  if (record.has("numerical")) a->setNumerical(record["numerical"]);
  a->setData(record);
  if (auto* numeric = dynamic_cast<INumericalApparatus*>(a.get())) numeric->update_res();
}

void EquipmentShell::setDataBeforeAddToStage(const Value& record) {
  if (!record.isNullish()) {
    if (record["x"].isNumber()) setX(record["x"].toNumber());
    if (record["y"].isNumber()) setY(record["y"].toNumber());
  }
  // Runs even for a null record, leaving the apparatus to deal with it; only the position is
  // skipped.
  if (auto a = apparatus()) a->setDataBeforeAddToStage(record);
}

bool EquipmentShell::getAllowSaveData() const {
  auto a = apparatus();
  return a && a->getAllowSaveData();
}

void EquipmentShell::setAllowSaveData(bool allow) {
  if (auto a = apparatus()) a->setAllowSaveData(allow);
}

bool EquipmentShell::cannotSystemDrag() const {
  auto a = apparatus();
  return a && a->cannotSystemDrag();
}

void EquipmentShell::setCannotSystemDrag(bool on) {
  if (auto a = apparatus()) a->setCannotSystemDrag(on);
}

EquipmentShell::Value EquipmentShell::numerical() const {
  auto a = apparatus();
  if (!a) return Value::null();
  auto list = a->numerical();
  // A missing member, undefined and null all come out as null, so callers need one test.
  if (!list || list->isNullish()) return Value::null();
  return *list;  // Value copies: the caller's list is its own
}

void EquipmentShell::setNumerical(const Value& list) {
  if (auto a = apparatus()) a->setNumerical(list);
}

void EquipmentShell::setNumericalItem(int index, const Value& item) {
  Value list = numerical();
  // A list of four holds items 0 to 2 and the current index in slot 3. Index 2 passes, as 3 < 4;
  // index 3 is refused, so the current index cannot be overwritten.
  if (!list.isArray()) return;
  // The last element is the current index, not an item.
  if (index < 0 || std::size_t(index) + 1 >= list.size()) return;
  list[std::size_t(index)] = item;
  // The change was made to a copy, so it reaches the apparatus only through this call.
  setNumerical(list);
}

EquipmentShell::Value EquipmentShell::deassignData() const {
  // Once assigned, these values win over the list, even if the list or its current index changes
  // later.
  if (assigned_) return *assigned_;
  Value list = numerical();
  if (!list.isArray() || list.size() < 2) return Value();
  int current = list[list.size() - 1].toInt();
  // For [a, b, c, 1], current is 1 and 2 < 4, so the result is b's data. A current of 3 would name
  // the index slot itself and gives undefined.
  if (current < 0 || std::size_t(current) + 1 >= list.size()) return Value();
  return list[std::size_t(current)]["data"];
}

void EquipmentShell::setDeassignData(const Value& values) {
  // Remembered even when the apparatus is not numerical, so deassignData() returns them either
  // way.
  assigned_ = values;
  if (auto* numeric = dynamic_cast<INumericalApparatus*>(component_.get())) numeric->deassignData(values);
}

bool EquipmentShell::isDamage() const {
  auto* numeric = dynamic_cast<INumericalApparatus*>(component_.get());
  return numeric && numeric->isDamage();
}

void EquipmentShell::repair() {
  if (auto* numeric = dynamic_cast<INumericalApparatus*>(component_.get())) numeric->repairE();
}

void EquipmentShell::updateWireXY(double dx, double dy) {
  auto a = apparatus();
  if (!a) return;
  a->dragIng();
  a->onMoveWithOffset(dx, dy);
}

}  // namespace physics
