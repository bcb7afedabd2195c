#pragma once
// ElectricField_Update: one pass of the electric field core over the bench,
// run when a charged apparatus asks (checkAllChanged): it collects the
// charged apparatus beside the one that changed, lets touching charges share
// their charge, computes every charge's induced value and field, and hands
// each apparatus the field function. The GPU root keeps one for the
// program's life in the electricity-and-magnetism category.

#include <memory>
#include <string>
#include <vector>

#include "electricity/field/ElecCharged.h"
#include "electricity/field/ElectricFieldCore.h"
#include "electricity/field/IFieldBench.h"

namespace electricity {

class ElectricField_Update {
 public:
  using ItemList = ElecCharged::ItemList;
  using ChargedList = ElecCharged::ChargedList;

  explicit ElectricField_Update(std::shared_ptr<IFieldBench> bench);

  // One full pass; `changed` serves only to find the bench's container.
  void checkAllChanged(const FieldComp* changed = nullptr);
  // The field at (x, y) from the last pass's charges but the excluded uids.
  FieldPoint getElecV(double x, double y, const std::vector<std::string>* exclude = nullptr) const;

  // The mean charge of a touching group, in whole tenths rounded down
  // (towards minus infinity); each charge counts as its nearest tenth, so
  // the sum is kept exactly whenever the mean is a whole tenth.
  static double sharedCharge(const std::vector<double>& charges);

  const FieldComp* Com = nullptr;
  // The field items and the charged apparatus of the last pass: the same
  // list objects every pass, handed to the apparatus.
  std::shared_ptr<ItemList> allCompArr = std::make_shared<ItemList>();
  std::shared_ptr<ChargedList> staCompArr = std::make_shared<ChargedList>();
  std::shared_ptr<ElectricFieldCore> core_ = std::make_shared<ElectricFieldCore>();
  // The touching groups of the last pass, each of two or more items.
  std::vector<ItemList> huiArr;

 private:
  void collect(const FieldComp* changed);
  void findGroups();
  void shareCharges();

  std::shared_ptr<IFieldBench> bench_;
};

}  // namespace electricity
