#include "mech/apparatus/aluminumBlock/TenLublock.h"

#include "mech/apparatus/aluminumBlock/AluminumHook.h"

namespace mech {

std::shared_ptr<TenLublock> TenLublock::create() { return std::shared_ptr<TenLublock>(new TenLublock()); }

TenLublock::TenLublock()
    : AluminumBlock({.width = 65,
                     .height = 73,
                     .atlas = kAtlas,
                     .pictureSize = {65, 73},
                     .scaled = false,
                     .pictureAt = {-0.5, 0},
                     .picturePivot = {32.5, 36.5},
                     .hookSize = {20, 27},
                     .hookAt = {1, -47},
                     .hookPivot = {10, 13.5}}) {
  addChild(makeMassLabel(-22));
}

std::vector<std::shared_ptr<platform::phys::Body>> TenLublock::hookBodies() const {
  return {gou ? gou->body() : nullptr};
}

void TenLublock::init() {
  const bool fresh = !_body;
  AluminumBlock::init();
  if (!fresh || !_body) return;
  if (_dropPivot) {
    // The block and its hook together, so the weld holds them as they are.
    const platform::phys::Vec2 d{34.5 - _dropPivot->x, 62.5 - _dropPivot->y};
    for (auto& b : allBody())
      if (b) b->setPosition(b->position() + d);
    setX(x() + d.x);
    setY(y() + d.y);
    _dropPivot.reset();
  }
  setselectedIndex(_mode);
}

TenLublock::Value TenLublock::getData() {
  Value r = AluminumBlock::getData();
  r["mode"] = _mode;
  return r;
}

void TenLublock::setData(const Value& record) {
  if (record.isObject()) _mode = restoredMode(record["mode"]);
  AluminumBlock::setData(record);
}

}  // namespace mech
