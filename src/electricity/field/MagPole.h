#pragma once
// MagPole: one pole of the magnetic field core: a magnetic apparatus that is
// itself a pole (`isYuan`), or one pole of a composite magnet. The sign of
// magNum gives the polarity; positions in stage px.

#include <memory>
#include <string>

#include "electricity/field/FieldComp.h"

namespace electricity {

class MagPole : public virtual FieldComp {
 public:
  struct MagField {
    double x = 0, y = 0;
    double nearNum = 0;               // the nearest other pole's strength
    std::weak_ptr<MagPole> nearItem;  // that pole (weakly: poles hand these to each other)
  };

  std::string uid;
  // A pole of strength 0 is never another pole's nearest pole.
  double magNum = 0;
  FieldPoint magPoint;

  virtual void setMagtricField(const MagField& /*field*/) {}
};

}  // namespace electricity
