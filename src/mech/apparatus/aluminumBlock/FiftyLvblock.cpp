#include "mech/apparatus/aluminumBlock/FiftyLvblock.h"

#include "mech/apparatus/aluminumBlock/AluminumHook.h"

namespace mech {

std::shared_ptr<FiftyLvblock> FiftyLvblock::create() {
  return std::shared_ptr<FiftyLvblock>(new FiftyLvblock());
}

namespace {
// 50 g of aluminium, hook included (18.5 mL), as wide as the cylinder
// takes; the hook stands 19.3 px above the top.
const platform::phys::Vec2 kSize = AluminumBlock::sizeFor(FiftyLvblock::kGrams, {137.8, 134.4});
constexpr double kHookRise = 19.3;
}  // namespace

FiftyLvblock::FiftyLvblock()
    : AluminumBlock({.width = kSize.x,
                     .height = kSize.y,
                     .atlas = kAtlas,
                     .pictureSize = {131, 134},
                     .scaled = true,
                     .pictureAt = {0, 0},
                     .picturePivot = {65.5, 67},
                     .hookSize = {30, 43},
                     .hookAt = {0, -kSize.y / 2 - kHookRise},
                     .hookPivot = {15, 21.5},
                     .grams = kGrams}) {}

}  // namespace mech
