#pragma once
// ElecCharged: the contract of a charged apparatus with the electric field
// core. A composite (`isZuHe`) lists its charges in zuheCompArr; otherwise,
// with `isYuan`, the apparatus is itself a charge and also derives from
// ElecFieldItem. Operations an apparatus does not need stay the defaults.

#include <functional>
#include <memory>
#include <vector>

#include "electricity/field/ElecFieldItem.h"
#include "electricity/utils/Vector2DMath.h"

namespace electricity {

class ElecCharged : public virtual FieldComp {
 public:
  using ItemList = std::vector<std::shared_ptr<ElecFieldItem>>;
  using ChargedList = std::vector<std::shared_ptr<ElecCharged>>;
  // The field at a point from every charge of the last pass but those
  // whose uid is listed (the list may be null).
  using FieldFunc = std::function<Vector2DMath(FieldPoint, const std::vector<std::string>*)>;

  bool isZuHe = false;
  ItemList zuheCompArr;
  bool isYuan = false;

  // Written every pass: the pass's own lists (shared, refilled by the next
  // pass) and the field function.
  std::weak_ptr<const ItemList> allCompArr;
  std::weak_ptr<const ChargedList> staCompArr;
  FieldFunc getElecVFunc;

  virtual void caculateBegin() {}
  virtual void caculateOver() {}
};

}  // namespace electricity
