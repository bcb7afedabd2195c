#include "mech/apparatus/aluminumBlock/FiftyLvblock.h"

#include "mech/apparatus/aluminumBlock/AluminumHook.h"

namespace mech {

std::shared_ptr<FiftyLvblock> FiftyLvblock::create() {
  return std::shared_ptr<FiftyLvblock>(new FiftyLvblock());
}

FiftyLvblock::FiftyLvblock()
    : AluminumBlock({.width = 137.8,
                     .height = 134.4,
                     .atlas = kAtlas,
                     .pictureSize = {131, 134},
                     .scaled = true,
                     .pictureAt = {0, 0},
                     .picturePivot = {65.5, 67},
                     .hookSize = {30, 43},
                     .hookAt = {0, -86.5},
                     .hookPivot = {15, 21.5}}) {}

FiftyLvblock::Value FiftyLvblock::getData() {
  Value r = AluminumBlock::getData();
  if (gou) r["gouData"] = gou->getData();
  return r;
}

void FiftyLvblock::setDataBeforeAddToStage(const Value& record) {
  AluminumBlock::setDataBeforeAddToStage(record);
  if (gou && record.isObject() && record["gouData"].isObject()) gou->setDataBeforeAddToStage(record["gouData"]);
}

void FiftyLvblock::setData(const Value& record) {
  if (gou && record.isObject() && record["gouData"].isObject()) gou->setData(record["gouData"]);
  AluminumBlock::setData(record);
}

}  // namespace mech
