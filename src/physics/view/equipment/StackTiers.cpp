/*
 * Works out where a touched shell lands among the shells below it, from a fixed table of class
 * tiers. find() turns a class name into a Place, and tierPass() takes such places and answers a
 * new order as indices. Nothing here moves a shell or keeps state beyond the constant table.
 */
#include "physics/view/equipment/StackTiers.h"

#include <algorithm>

namespace physics {

const std::array<StackTiers::Row, StackTiers::kRows>& StackTiers::TS_arr() {
  // kRows must equal the number of entries: with fewer entries the leftover rows would have a null
  // className, which find() must not compare.
  static const std::array<Row, kRows> rows{{
      {"ZPaoMo", 1},
      {"LXZhiJia", 1},
      {"SandRectPlane", 1},
      {"WoodSlopesPlane", 1},
      {"ComboWoodSlopesPlane", 1},
      {"BedstandPlane", 1},
      {"KulunBalance", 2},
      {"jvxInsulating", 2},
      {"ElectriScope", 2},
      {"ElectriScopeBig", 2},
      {"DiElectric", 2},
      {"ZDTable", 2},
      {"Plate", 2},
      {"Com_Scribble", 2},
      {"InsulatedBall", 3},
      {"Com_Lboard", 3},
      {"SimplePulleyPlank", 3},
      {"PulleyPlankPlane", 3},
      {"SalverPlane", 3},
      {"MagnetBar", 3},
      {"MagnetHorseShoe", 3},
      {"SpacedCoil", 2},
      {"Com_rubberBand", 3},
      {"GuangPing", 3},
      {"polaroid", 3},
      {"ElectriMag50cElectri", 3},
      {"ElectriMag100cElectri", 3},
      {"SolenoidElectri", 3},
      {"SolenoidalWinding", 3},
      {"TwoPoles", 3},
      {"SimpleCoilElectri", 3},
      {"SupportHaveMagnet", 3},
      {"RectCoidElectri", 3},
      {"MagnetHSBoardElectri", 3},
      {"ElectriMotorElectri", 3},
      {"HandGenerator", 3},
      {"ElectromagneticMode", 3},
      {"SupportHaveMagnets", 3},
  }};
  return rows;
}

std::optional<StackTiers::Place> StackTiers::find(const std::string& className) {
  const auto& rows = TS_arr();
  // The match is exact. "Plate" gives row 12, tier 2.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (className == rows[i].className) return Place{i, rows[i].tier};
  return std::nullopt;
}

std::vector<std::size_t> StackTiers::tierPass(const std::vector<std::optional<Place>>& below, int tier) {
  std::vector<std::size_t> lower, mates, higher, untiered;
  for (std::size_t i = 0; i < below.size(); ++i) {
    if (!below[i])
      untiered.push_back(i);
    else if (below[i]->tier < tier)
      lower.push_back(i);
    else if (below[i]->tier == tier)
      mates.push_back(i);
    else
      higher.push_back(i);
  }
  // Within a group: by row, and within a row by stacking order (stable).
  auto byRow = [&](std::size_t a, std::size_t b) { return below[a]->row < below[b]->row; };
  // byRow dereferences the places, so untiered must not be sorted with it.
  std::stable_sort(mates.begin(), mates.end(), byRow);
  std::stable_sort(higher.begin(), higher.end(), byRow);

  std::vector<std::size_t> order;
  order.reserve(below.size() + 1);
  order.insert(order.end(), lower.begin(), lower.end());
  order.insert(order.end(), mates.begin(), mates.end());
  // Example for tier 2 over Plate, an untiered shell, ZDTable and ZPaoMo: lower is {3}, mates sort
  // to {2, 0} and the touched shell is 4, giving 3, 2, 0, 4, 1.
  order.push_back(below.size());
  order.insert(order.end(), higher.begin(), higher.end());
  order.insert(order.end(), untiered.begin(), untiered.end());
  return order;
}

}  // namespace physics
