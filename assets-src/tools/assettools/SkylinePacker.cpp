/*
 * Searches for a page size that holds all rectangles, trying each size with a skyline placement.
 * pack fixes the order and the starting size, then calls packInto on growing pages until one
 * succeeds. packInto asks restingY for each possible position, picks the best and lets place
 * update the skyline. y grows downward, so the skyline marks the first free row under the filled
 * part.
 */
#include "assettools/SkylinePacker.h"

#include <algorithm>
#include <numeric>

namespace assettools {

namespace {

// One level stretch of the skyline. The segments run left to right without gaps and together span
// the page width, which restingY and place rely on.
struct Segment {
  int x;
  int y;
  int width;
};

// Lowest top edge at which a rectangle of `width` resting at segment `i` lies
// clear of the skyline; -1 when it runs off the right side.
int restingY(const std::vector<Segment>& skyline, size_t i, int width, int pageWidth) {
  const int x = skyline[i].x;
  if (x + width > pageWidth) return -1;
  int y = 0;
  int covered = 0;
  for (size_t j = i; j < skyline.size() && covered < width; ++j) {
    // The rectangle must clear the deepest segment it spans, so any shallower space above it is
    // lost.
    y = std::max(y, skyline[j].y);
    covered += skyline[j].width;
  }
  return y;
}

void place(std::vector<Segment>& skyline, size_t i, const PixelRect& r) {
  // The new segment starts where segment i did, so the old ones it covers follow directly and are
  // trimmed next.
  skyline.insert(skyline.begin() + static_cast<long>(i), Segment{r.x, r.y + r.height, r.width});
  const int right = r.x + r.width;
  size_t j = i + 1;
  while (j < skyline.size() && skyline[j].x < right) {
    const int segRight = skyline[j].x + skyline[j].width;
    if (segRight <= right) {
      skyline.erase(skyline.begin() + static_cast<long>(j));
    } else {
      // Only the covered part goes: on a fresh 64 px skyline, a 20 x 10 rectangle leaves {0, 10,
      // 20} and {20, 0, 44}.
      skyline[j].width = segRight - right;
      skyline[j].x = right;
      break;
    }
  }
  for (size_t k = 0; k + 1 < skyline.size();) {
    if (skyline[k].y == skyline[k + 1].y) {
      // k stays put after a merge, so a run of several equal heights collapses into one segment.
      skyline[k].width += skyline[k + 1].width;
      skyline.erase(skyline.begin() + static_cast<long>(k) + 1);
    } else {
      ++k;
    }
  }
}

}  // namespace

std::optional<std::vector<PixelRect>> SkylinePacker::packInto(const std::vector<Size>& sizes,
                                                              const std::vector<int>& order, int pageWidth,
                                                              int pageHeight) {
  std::vector<PixelRect> places(sizes.size());
  std::vector<Segment> skyline{{0, 0, pageWidth}};
  for (int index : order) {
    const Size& s = sizes[static_cast<size_t>(index)];
    if (s.width <= 0 || s.height <= 0) {
      // Empty rectangles take no room but still get an entry, keeping places aligned with the
      // input.
      places[static_cast<size_t>(index)] = {0, 0, std::max(s.width, 0), std::max(s.height, 0)};
      continue;
    }
    int bestTop = -1, bestX = 0, bestY = 0;
    size_t bestSeg = 0;
    for (size_t i = 0; i < skyline.size(); ++i) {
      const int y = restingY(skyline, i, s.width, pageWidth);
      if (y < 0 || y + s.height > pageHeight) continue;
      const int top = y + s.height;
      // The lowest bottom edge wins, not the lowest resting row; on a tie the leftmost position is
      // kept.
      if (bestTop < 0 || top < bestTop || (top == bestTop && skyline[i].x < bestX)) {
        bestTop = top, bestX = skyline[i].x, bestY = y, bestSeg = i;
      }
    }
    // One rectangle that fits nowhere rejects the whole page, and pack then tries a larger one.
    if (bestTop < 0) return std::nullopt;
    const PixelRect r{bestX, bestY, s.width, s.height};
    place(skyline, bestSeg, r);
    places[static_cast<size_t>(index)] = r;
  }
  return places;
}

std::optional<SkylinePacker::Result> SkylinePacker::pack(const std::vector<Size>& sizes, int maxSide) {
  std::vector<int> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // Tall rectangles first, then wide ones: the skyline stays flat longest.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const Size& sa = sizes[static_cast<size_t>(a)];
    const Size& sb = sizes[static_cast<size_t>(b)];
    // Equal sizes keep their input order through the stable sort, which makes the layout
    // repeatable.
    if (sa.height != sb.height) return sa.height > sb.height;
    return sa.width > sb.width;
  });
  long area = 0;
  int widest = 1, tallest = 1;
  for (const Size& s : sizes) {
    area += static_cast<long>(std::max(s.width, 0)) * std::max(s.height, 0);
    widest = std::max(widest, s.width);
    tallest = std::max(tallest, s.height);
  }
  // Smaller pages cannot work, so the search starts where the widest, the tallest and the total
  // area fit: 94, 44 and 10000 give 128 x 64, then 128 x 128. No input gives a 1 x 1 page.
  int w = 1, h = 1;
  while (w < widest) w *= 2;
  while (h < tallest) h *= 2;
  while (static_cast<long>(w) * h < area) (w <= h ? w : h) *= 2;
  // Each failure doubles the shorter side, or the width when equal: 128 x 128, 256 x 128, 256 x
  // 256. With a maxSide of 1000 the largest side tried is 512.
  while (w <= maxSide && h <= maxSide) {
    if (auto places = packInto(sizes, order, w, h)) return Result{w, h, std::move(*places)};
    (w <= h ? w : h) *= 2;
  }
  return std::nullopt;
}

}  // namespace assettools
