#pragma once
// RecordedPaths: the two recorded ball paths of the curvilinear-motion
// demonstration, one point a millisecond of the recorded motion (apparatus
// px). The first is the path with the piece in its place, the second without;
// the replay shows every speed-th point, one a millisecond of experiment
// time, for floor(N / speed) ticks, N being the first path's length.

#include <string_view>
#include <vector>

#include "platform/display/Point.h"

namespace mech {

struct RecordedPaths {
  using Path = std::vector<platform::display::Point>;
  Path withPiece, without;

  // The resource text: a JSON array of [x, y] points, "*", another. Empty
  // paths when the text is not of that form or holds a number that is not
  // finite.
  static RecordedPaths parse(std::string_view text);
  bool empty() const { return withPiece.empty() || without.empty(); }

  // The number of ticks of a replay at `speed` (1 ..).
  int ticks(int speed) const { return speed > 0 ? int(withPiece.size()) / speed : 0; }
  // The index shown at tick k (1 for the first) of the replayed path,
  // clamped to that path's own length.
  static int index(const Path& path, int k, int speed);
};

}  // namespace mech
