/*
 * Builds the 5 g aluminium block by handing AluminumBlock its settings, with the body size worked
 * out once from kGrams and the 46.3 by 40 shape.
 */
#include "mech/apparatus/aluminumBlock/FiveLublock.h"

namespace mech {

std::shared_ptr<FiveLublock> FiveLublock::create() { return std::shared_ptr<FiveLublock>(new FiveLublock()); }

namespace {
// 5 g of aluminium, hook included (1.85 mL).
const platform::phys::Vec2 kSize = AluminumBlock::sizeFor(FiveLublock::kGrams, {46.3, 40});
}  // namespace

// Each pivot is half its picture's size (36 by 35 gives 18 by 17.5), so both are placed by their
// centres.
FiveLublock::FiveLublock()
    : AluminumBlock({.width = kSize.x,
                     .height = kSize.y,
                     .atlas = kAtlas,
                     .pictureSize = {36, 35},
                     .scaled = true,
                     .pictureAt = {0, 0},
                     .picturePivot = {18, 17.5},
                     .hookSize = {21, 30.1},
                     .hookAt = {1, -31.5},
                     .hookPivot = {10.5, 15.05},
                     .grams = kGrams}) {}

}  // namespace mech
