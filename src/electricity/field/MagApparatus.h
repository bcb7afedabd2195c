#pragma once
// MagApparatus: the contract of a magnetic apparatus with the magnetic field
// core: magnets (a composite with `isZuHeMag`, or itself a pole with
// `isYuan`, then also a MagPole) and apparatus that turn with the field
// (compasses: rotationOrigin() gives their origin on the stage).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "electricity/field/MagPole.h"
#include "electricity/utils/Vector2DMath.h"

namespace electricity {

class MagApparatus : public virtual FieldComp {
 public:
  using PoleList = std::vector<std::shared_ptr<MagPole>>;
  using MagList = std::vector<std::shared_ptr<MagApparatus>>;
  using FieldFunc = std::function<Vector2DMath(FieldPoint, const std::vector<std::string>*)>;

  bool isZuHeMag = false;
  PoleList zuheCompArrMag;
  bool isYuan = false;

  std::weak_ptr<const PoleList> allCompArr;
  std::weak_ptr<const MagList> staCompArr;
  FieldFunc getMagVFunc;

  virtual void caculateBegin() {}
  // An apparatus that turns with the field gives its origin in stage
  // coordinates and hears the field there every pass.
  virtual std::optional<FieldPoint> rotationOrigin() const { return std::nullopt; }
  virtual void freshRotation(double /*x*/, double /*y*/) {}
  virtual void caculateOver() {}
  // A device magnetometer reading (its x value).
  virtual void freshMag(double /*reading*/) {}
};

}  // namespace electricity
