/*
 * Runs a pass over the charged apparatus: collect flattens them into single charges, findGroups
 * joins those whose outlines touch, shareCharges evens out each group, and the core then yields
 * induced values and fields. The order matters, since the core copies charges and positions when
 * they are appended, so sharing has to be finished by then. The item lists and the core are
 * refilled in place, which lets apparatus keep reaching them through weak pointers.
 */
#include "electricity/field/ElectricField_Update.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>

#include "electricity/field/nearestOf.h"
#include "platform/core/Log.h"

namespace electricity {

ElectricField_Update::ElectricField_Update(std::shared_ptr<IFieldBench> bench) : bench_(std::move(bench)) {}

double ElectricField_Update::sharedCharge(const std::vector<double>& charges) {
  long long tenths = 0;
  for (double q : charges) tenths += std::llround(q * 10);
  const auto n = static_cast<long long>(charges.size());
  // Needs at least one charge, as n divides here. For 0.5 and -0.8 the sum is -3 tenths; -3 / 2
  // truncates to -1, and the step down gives -2, so the result is -0.2.
  long long mean = tenths / n;
  if (tenths % n != 0 && (tenths < 0) != (n < 0)) --mean;  // floor, not truncation
  return static_cast<double>(mean) / 10;
}

void ElectricField_Update::collect(const FieldComp* changed) {
  // Emptied before the early return, so a null `changed` gives a pass over nothing instead of the
  // previous pass's items.
  allCompArr->clear();
  staCompArr->clear();
  if (!changed || !bench_) return;
  for (const auto& comp : bench_->componentsBeside(changed)) {
    auto charged = std::dynamic_pointer_cast<ElecCharged>(comp);
    if (!charged) continue;
    staCompArr->push_back(charged);
    if (charged->isZuHe) {
      allCompArr->insert(allCompArr->end(), charged->zuheCompArr.begin(), charged->zuheCompArr.end());
    } else if (charged->isYuan) {
      if (auto self = std::dynamic_pointer_cast<ElecFieldItem>(charged)) allCompArr->push_back(self);
    }
  }
}

// Flood fill from an item left in the pool: contact is transitive, so A touching B and B touching
// C make one group even when A and C are apart.
void ElectricField_Update::findGroups() {
  const ItemList& items = *allCompArr;
  std::vector<std::optional<FieldRect>> bounds;
  bounds.reserve(items.size());
  for (const auto& item : items) bounds.push_back(item->canhit ? item->hitBounds() : std::nullopt);
  auto touches = [&](std::size_t a, std::size_t b) {
    return items[a]->canhit && items[b]->canhit && items[a]->hitSP() != items[b]->hitSP() && bounds[a] &&
           bounds[b] && bounds[a]->intersects(*bounds[b]);
  };
  std::vector<std::size_t> pool(items.size());
  for (std::size_t i = 0; i < pool.size(); ++i) pool[i] = i;
  while (!pool.empty()) {
    std::set<std::size_t> group;
    std::deque<std::size_t> queue{pool.back()};
    pool.pop_back();
    while (!queue.empty()) {
      const std::size_t at = queue.front();
      queue.pop_front();
      group.insert(at);
      for (std::size_t other = 0; other < items.size(); ++other) {
        if (other == at || group.count(other) || !touches(at, other)) continue;
        // An item reached from two neighbours is queued once.
        if (std::find(queue.begin(), queue.end(), other) != queue.end()) continue;
        pool.erase(std::remove(pool.begin(), pool.end(), other), pool.end());
        queue.push_back(other);
      }
    }
    if (group.size() < 2) continue;
    ItemList members;
    for (std::size_t i : group) members.push_back(items[i]);
    huiArr.push_back(std::move(members));
  }
}

void ElectricField_Update::shareCharges() {
  for (const ItemList& group : huiArr) {
    std::vector<double> charges;
    // Locked items neither give nor receive charge, though they can still link two others into one
    // group.
    for (const auto& item : group)
      if (!item->isLock) charges.push_back(item->elecNum);
    if (charges.empty()) continue;
    const double mean = sharedCharge(charges);
    for (const auto& item : group)
      if (!item->isLock) item->elecNum = mean;
  }
}

void ElectricField_Update::checkAllChanged(const FieldComp* changed) {
  huiArr.clear();
  Com = changed;
  collect(changed);
  findGroups();

  for (const auto& item : *allCompArr) item->friendArr.clear();
  for (const ItemList& group : huiArr)
    for (const auto& item : group) {
      item->friendArr.clear();
      for (const auto& other : group)
        if (other != item) item->friendArr.push_back(other);
    }

  // The apparatus keep this function, so it holds the core weakly and yields a zero field once the
  // core is gone.
  std::weak_ptr<ElectricFieldCore> core = core_;
  ElecCharged::FieldFunc field = [core](FieldPoint p, const std::vector<std::string>* exclude) {
    auto c = core.lock();
    return c ? c->getElecV(p.x, p.y, exclude) : Vector2DMath();
  };
  for (const auto& charged : *staCompArr) {
    charged->allCompArr = allCompArr;
    charged->staCompArr = staCompArr;
    // Runs before sharing, so a charge set in it still counts, but after the groups are fixed.
    charged->caculateBegin();
    charged->getElecVFunc = field;
  }

  shareCharges();

  core_->clear();
  ItemList unlocked;
  for (const auto& item : *allCompArr) {
    // `unlocked` grows in step with the core's entries, so one index serves both below.
    if (item->isLock) continue;
    core_->appendOne(item->uid, item->elecNum, item->elecPoint.x, item->elecPoint.y);
    unlocked.push_back(item);
  }
  core_->caculate();
  // One trace line a pass: the items, each charge entered and its induced value.
  std::string trace = "electric field: " + std::to_string(allCompArr->size()) + " items";
  for (std::size_t i = 0; i < unlocked.size(); ++i) {
    unlocked[i]->ganNum = core_->elecArr()[i].ganNum;
    trace += "; " + unlocked[i]->uid + " " + std::to_string(unlocked[i]->elecNum) + " induced " +
             std::to_string(unlocked[i]->ganNum);
  }
  platform::core::log::write(trace);
  for (const auto& item : unlocked) item->setGanYingElec(item->ganNum);

  for (const auto& item : unlocked) {
    const Vector2DMath f = core_->getElecV(item->elecPoint.x, item->elecPoint.y);
    // Locked items stay in the searched list, so one can count as nearest though it adds nothing
    // to the field.
    auto nearest = nearestOf(
        *allCompArr, item.get(), [](const ElecFieldItem& i) { return i.elecPoint; },
        [](const ElecFieldItem&) { return true; });
    if (nearest) item->setElectricField({f.x, f.y, nearest->elecNum});
  }

  // Comes last, once the unlocked charges have their induced values and fields.
  for (const auto& charged : *staCompArr)
    if (!charged->isLock) charged->caculateOver();
}

FieldPoint ElectricField_Update::getElecV(double x, double y, const std::vector<std::string>* exclude) const {
  const Vector2DMath v = core_->getElecV(x, y, exclude);
  return {v.x, v.y};
}

}  // namespace electricity
