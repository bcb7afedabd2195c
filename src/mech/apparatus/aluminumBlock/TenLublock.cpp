#include "mech/apparatus/aluminumBlock/TenLublock.h"

#include "mech/apparatus/aluminumBlock/AluminumHook.h"

namespace mech {

std::shared_ptr<TenLublock> TenLublock::create() { return std::shared_ptr<TenLublock>(new TenLublock()); }

namespace {
// The picture's shape (width over height), which every mass keeps while it
// fits the cylinder's bore; the hook stands 10.5 px above the top.
constexpr platform::phys::Vec2 kLike{65, 73};
constexpr double kHookRise = 10.5;
const platform::phys::Vec2 kNewSize = AluminumBlock::sizeFor(MassChoice::grams(MassChoice::kDefault), kLike);
}  // namespace

TenLublock::TenLublock()
    : AluminumBlock({.width = kNewSize.x,
                     .height = kNewSize.y,
                     .atlas = kAtlas,
                     .pictureSize = kLike,
                     .scaled = true,
                     .pictureAt = {0, 0},
                     .picturePivot = {kLike.x / 2, kLike.y / 2},
                     .hookSize = {20, 27},
                     .hookAt = {1, -kNewSize.y / 2 - kHookRise},
                     .hookPivot = {10, 13.5}}) {
  addChild(makeMassLabel(-20));
}

void TenLublock::setselectedIndex(int index) {
  if (index < 0 || index >= kCount) return;
  // Size first: the body's new area would give it a mass of its own.
  resize(sizeFor(grams(index), kLike));
  MassChoice::setselectedIndex(index);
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
