#include "mech/apparatus/aluminumBlock/FiveLublock.h"

namespace mech {

std::shared_ptr<FiveLublock> FiveLublock::create() { return std::shared_ptr<FiveLublock>(new FiveLublock()); }

FiveLublock::FiveLublock()
    : AluminumBlock({.width = 46.3,
                     .height = 40,
                     .atlas = kAtlas,
                     .pictureSize = {36, 35},
                     .scaled = true,
                     .pictureAt = {0, 0},
                     .picturePivot = {18, 17.5},
                     .hookSize = {21, 30.1},
                     .hookAt = {1, -31.5},
                     .hookPivot = {10.5, 15.05}}) {}

}  // namespace mech
