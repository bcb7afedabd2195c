/*
 * Runs a pass in a fixed order: gather apparatus and poles, hand out the lists and the field
 * function, rebuild the core from the unlocked poles, then push field results to poles and
 * apparatus. The two lists are shared objects emptied and refilled in place, so holders from an
 * earlier pass see the new contents.
 */
#include "electricity/field/MagneticField_Update.h"

#include "electricity/field/nearestOf.h"
#include "platform/core/Log.h"

namespace electricity {

MagneticField_Update::MagneticField_Update(std::shared_ptr<IFieldBench> bench) : bench_(std::move(bench)) {}

void MagneticField_Update::collect(const FieldComp* changed) {
  allCompArr->clear();
  staCompArr->clear();
  // A null argument still leaves both lists emptied, so the pass goes on to clear the core.
  if (!changed || !bench_) return;
  for (const auto& comp : bench_->componentsBeside(changed)) {
    auto magnetic = std::dynamic_pointer_cast<MagApparatus>(comp);
    if (!magnetic) continue;
    staCompArr->push_back(magnetic);
    if (magnetic->isZuHeMag) {
      allCompArr->insert(allCompArr->end(), magnetic->zuheCompArrMag.begin(), magnetic->zuheCompArrMag.end());
    } else if (magnetic->isYuan) {
      if (auto self = std::dynamic_pointer_cast<MagPole>(magnetic)) allCompArr->push_back(self);
    }
  }
}

void MagneticField_Update::checkAllChanged(const FieldComp* changed) {
  Com = changed;
  collect(changed);

  // Captured weakly, so the function an apparatus keeps does not hold the core alive; once the
  // core is gone it answers a zero vector.
  std::weak_ptr<MagneticFieldCore> core = core_;
  MagApparatus::FieldFunc field = [core](FieldPoint p, const std::vector<std::string>* exclude) {
    auto c = core.lock();
    return c ? c->getMagV(p.x, p.y, exclude) : Vector2DMath();
  };
  for (const auto& magnetic : *staCompArr) {
    magnetic->allCompArr = allCompArr;
    magnetic->staCompArr = staCompArr;
    magnetic->caculateBegin();
    magnetic->getMagVFunc = field;
  }

  // The core must be complete before the first query, because each pole's field sums over all the
  // entries.
  core_->clear();
  std::string trace = "magnetic field: " + std::to_string(allCompArr->size()) + " poles";
  for (const auto& pole : *allCompArr) {
    if (pole->isLock) continue;
    core_->appendOne(pole->uid, pole->magNum, pole->magPoint.x, pole->magPoint.y);
    trace += "; " + pole->uid + " " + std::to_string(pole->magNum);
  }
  platform::core::log::write(trace);

  for (const auto& pole : *allCompArr) {
    if (pole->isLock) continue;
    // No exclusion is needed: the pole's own entry lies at distance 0 and adds nothing.
    const Vector2DMath f = core_->getMagV(pole->magPoint.x, pole->magPoint.y);
    auto nearest = nearestOf(
        *allCompArr, pole.get(), [](const MagPole& p) { return p.magPoint; },
        [](const MagPole& p) { return p.magNum != 0; });
    // With no other non-zero pole in range, the pole is not called at all.
    if (nearest) pole->setMagtricField({f.x, f.y, nearest->magNum, nearest});
  }

  for (const auto& magnetic : *staCompArr) {
    if (magnetic->isLock) continue;
    if (auto origin = magnetic->rotationOrigin()) {
      const Vector2DMath f = core_->getMagV(origin->x, origin->y);
      magnetic->freshRotation(f.x, f.y);
    }
    magnetic->caculateOver();
  }
}

FieldPoint MagneticField_Update::getMagV(double x, double y, const std::vector<std::string>* exclude) const {
  const Vector2DMath v = core_->getMagV(x, y, exclude);
  return {v.x, v.y};
}

void MagneticField_Update::freshMag(double reading) {
  for (const auto& magnetic : *staCompArr) magnetic->freshMag(reading);
}

}  // namespace electricity
