#pragma once
// MagneticField_Update: one pass of the magnetic field core over the bench,
// run when a magnetic apparatus asks (checkAllChanged): it collects the
// magnetic apparatus beside the one that changed, tells every pole the field
// at it and its nearest other pole, turns the apparatus that follow the
// field, and hands each the field function. It also relays the device
// magnetometer to them (freshMag). The GPU root keeps one for the program's
// life in the electricity-and-magnetism category.

#include <memory>
#include <string>
#include <vector>

#include "electricity/field/IFieldBench.h"
#include "electricity/field/MagApparatus.h"
#include "electricity/field/MagneticFieldCore.h"

namespace electricity {

class MagneticField_Update {
 public:
  using PoleList = MagApparatus::PoleList;
  using MagList = MagApparatus::MagList;

  explicit MagneticField_Update(std::shared_ptr<IFieldBench> bench);

  void checkAllChanged(const FieldComp* changed = nullptr);
  FieldPoint getMagV(double x, double y, const std::vector<std::string>* exclude = nullptr) const;
  // Hands a magnetometer reading to every apparatus of the last pass,
  // locked ones too; before the first pass it reaches nobody.
  void freshMag(double reading);

  const FieldComp* Com = nullptr;
  std::shared_ptr<PoleList> allCompArr = std::make_shared<PoleList>();
  std::shared_ptr<MagList> staCompArr = std::make_shared<MagList>();
  std::shared_ptr<MagneticFieldCore> core_ = std::make_shared<MagneticFieldCore>();

 private:
  void collect(const FieldComp* changed);

  std::shared_ptr<IFieldBench> bench_;
};

}  // namespace electricity
