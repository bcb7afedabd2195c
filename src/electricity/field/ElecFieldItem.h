#pragma once
// ElecFieldItem: one point charge of the electric field core: a charged
// apparatus that is itself a charge (`isYuan`), or one charge of a
// composite. Charges in the lab's charge unit, positions in stage px.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "electricity/field/FieldComp.h"

namespace electricity {

class ElecFieldItem : public virtual FieldComp {
 public:
  struct ElectricField {
    double x = 0, y = 0;
    double nearNum = 0;  // the charge of the nearest other item
  };

  // Names the charge in exclusion lists.
  std::string uid;
  // Rewritten by charge sharing among touching items.
  double elecNum = 0;
  FieldPoint elecPoint;
  // Takes part in the touching test; then hitSP() and hitBounds() name and
  // place its outline.
  bool canhit = false;
  // Written by every pass: the induced value and the other members of the
  // touching group.
  double ganNum = 0;
  // Weak, since group members name each other.
  std::vector<std::weak_ptr<ElecFieldItem>> friendArr;

  // The outline's identity (items sharing one outline never touch each
  // other) and its bounds on the stage.
  virtual const void* hitSP() const { return nullptr; }
  virtual std::optional<FieldRect> hitBounds() const { return std::nullopt; }
  virtual void setGanYingElec(double /*ganNum*/) {}
  virtual void setElectricField(const ElectricField& /*field*/) {}
};

}  // namespace electricity
