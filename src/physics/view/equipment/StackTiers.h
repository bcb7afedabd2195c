#pragma once
// StackTiers: the bench's stacking tier table (`TS_arr`): 38 rows of an
// unqualified apparatus class name and a tier 1 to 3. Bases, stands and
// boards are tiered so that a touched one sinks below what stands on it;
// the row order decides the order of tier mates.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace physics {

class StackTiers {
 public:
  struct Row {
    const char* className;
    int tier;
  };
  struct Place {
    std::size_t row;  // 0-based row of the table
    int tier;
  };
  static constexpr std::size_t kRows = 38;

  static const std::array<Row, kRows>& TS_arr();
  // The row of an unqualified class name; none when the class is untiered.
  static std::optional<Place> find(const std::string& className);

  // The tier pass for a touched shell of tier `tier` standing above the
  // shells `below` (their places, bottom first; none: untiered). Answers the
  // new order of the range, bottom first, as indices into `below`, with
  // below.size() standing for the touched shell: the lower tiers in their
  // order, its tier mates (by row, then stacking order), the touched shell,
  // the higher tiers (the same way), then the untiered in stacking order.
  static std::vector<std::size_t> tierPass(const std::vector<std::optional<Place>>& below, int tier);
};

}  // namespace physics
