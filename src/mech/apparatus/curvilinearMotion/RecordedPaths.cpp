/*
 * Turns the resource text into two point paths and maps replay ticks to point indexes. The text is
 * cut at its first star and each half is read as JSON.
 */
#include "mech/apparatus/curvilinearMotion/RecordedPaths.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/JsonUtil.h"

namespace mech {

namespace {

// At most this many points a path: a minute of recording.
constexpr std::size_t kMaxPoints = 60000;

std::optional<RecordedPaths::Path> readPath(std::string_view text) {
  auto j = platform::core::jsonutil::parse(text);
  if (!j || !j->is_array() || j->empty() || j->size() > kMaxPoints) return std::nullopt;
  RecordedPaths::Path path;
  path.reserve(j->size());
  for (const auto& p : *j) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return std::nullopt;
    const double x = p[0].get<double>(), y = p[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    path.push_back({x, y});
  }
  return path;
}

}  // namespace

RecordedPaths RecordedPaths::parse(std::string_view text) {
  RecordedPaths out;
  const auto star = text.find('*');
  if (star == std::string_view::npos) return out;
  auto a = readPath(text.substr(0, star));
  auto b = readPath(text.substr(star + 1));
  // One bad half empties both paths, so a replay never has just one of them.
  if (!a || !b) return out;
  out.withPiece = std::move(*a);
  out.without = std::move(*b);
  return out;
}

int RecordedPaths::index(const Path& path, int k, int speed) {
  if (path.empty()) return 0;
  // Tick 3 at speed 25 gives (3 - 1) * 25 = 50. The last point is held when this path is shorter
  // than the one that set the tick count.
  return std::clamp((k - 1) * speed, 0, int(path.size()) - 1);
}

}  // namespace mech
