/*
 * Computes what a tape reads (lengths, speeds, acceleration) from the x positions of its dots, and
 * converts tapes to and from saved records. The functions work from their arguments and keep no
 * state between calls. countedDots() fixes which dots bound the intervals, and intervals() and
 * acceleration() build on it, so they agree with the ticks IntervalScale draws. Results that
 * cannot be formed come back as nullopt or empty text. A record is accepted whole or not at all.
 */
#include "mech/apparatus/tickerTimer/TapeReading.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "mech/util/MathUtil.h"

namespace mech {

namespace {

bool finite(const platform::core::Value& v) { return v.isNumber() && std::isfinite(v.toNumber()); }

// A list of points as records {x, y}.
platform::core::Value pointsValue(const std::vector<platform::display::Point>& points) {
  platform::core::Value out = platform::core::Value::array();
  for (auto& p : points) {
    platform::core::Value dot = platform::core::Value::object();
    dot["x"] = p.x;
    dot["y"] = p.y;
    out.push(dot);
  }
  return out;
}

}  // namespace

// A value that is not finite gives empty text, so no "nan" or "inf" reaches a label.
std::string TapeReading::fixed(double value, unsigned digits) {
  double r = MathUtil::roundingFloat(value, digits);
  if (!std::isfinite(r)) return {};
  if (r == 0) r = 0;  // no "-0.00"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", int(digits), r);
  std::string s = buf;
  // A small negative left in r, such as -0.001 at two digits, prints as "-0.00"; text made only of
  // zeros loses its sign.
  if (s.find_first_not_of("-0.") == std::string::npos && s.front() == '-') s.erase(0, 1);
  return s;
}

// Speed at a dot is the distance between its two neighbours over two dot periods. The tape's end
// dots lack a neighbour and are handled apart. Writing the test as !(scale > 0) also turns away
// NaN.
std::optional<double> TapeReading::pointSpeed(const std::vector<double>& xs, int i, double leftPre,
                                              double scale) {
  const int n = int(xs.size());
  if (i < 0 || i >= n || !(scale > 0)) return std::nullopt;
  const auto at = [&](int k) { return xs[std::size_t(k)]; };
  if (i == 0) {
    // leftPre is the x of the dot before the first; 0 means there is none, and the tape is read as
    // starting from rest.
    if (leftPre == 0) return 0.0;
    if (n < 2) return std::nullopt;
    return cm(std::abs(at(1) - leftPre), scale) / (2 * kDotSeconds);
  }
  if (i == n - 1) {
    if (i < 2) return std::nullopt;  // two dots: no second interval to carry forward
    // The missing next interval is assumed to grow by as much as the last one did. For dots at 0,
    // 10 and 24 the intervals are 10 and 14, the next would be 18, and 14 + 18 = 32 = 3 * 14 - 10.
    return cm(3 * (at(i) - at(i - 1)) - (at(i - 1) - at(i - 2)), scale) / (2 * kDotSeconds);
  }
  return cm(std::abs(at(i + 1) - at(i - 1)), scale) / (2 * kDotSeconds);
}

// The right dot counts only when a whole number of steps reaches it: from left 1 with step 5,
// right 11 gives 1, 6, 11 and right 10 gives 1, 6.
std::vector<int> TapeReading::countedDots(int count, int left, int right, int step) {
  std::vector<int> out;
  if (step < 1 || left < 0) return out;
  for (int i = left; i <= right && i < count; i += step) out.push_back(i);
  return out;
}

std::vector<double> TapeReading::intervals(const std::vector<double>& xs, int left, int right, int step,
                                           double scale) {
  std::vector<double> out;
  const auto dots = countedDots(int(xs.size()), left, right, step);
  for (std::size_t k = 1; k < dots.size(); ++k)
    out.push_back(cm(std::abs(xs[std::size_t(dots[k - 1])] - xs[std::size_t(dots[k])]), scale));
  return out;
}

// Needs i - step to be a valid index and does not check it; IntervalScale::draw() meets this by
// skipping the first counted dot. The result keeps its sign, unlike the lengths from intervals().
double TapeReading::intervalSpeed(const std::vector<double>& xs, int i, int step, double scale) {
  return cm(xs[std::size_t(i)] - xs[std::size_t(i - step)], scale) / (kDotSeconds * step);
}

// Works in cm and turns the result into m/s² with the factor 0.01. The method depends on the
// number of whole intervals: none gives no value, one uses the speeds at its ends, and more use
// the differences between intervals, where uniform acceleration adds a * T * T per step.
std::optional<double> TapeReading::acceleration(const std::vector<double>& xs, int left, int right, int step,
                                                double leftPre, double scale) {
  if (step < 1 || !(scale > 0)) return std::nullopt;
  const auto d = intervals(xs, left, right, step, scale);  // earliest first
  const std::size_t n = d.size();
  const double T = kDotSeconds * step;
  if (n == 0) return std::nullopt;
  if (n == 1) {
    const auto vL = pointSpeed(xs, left, leftPre, scale);
    const int p = left + step;
    std::optional<double> vR;
    // When the stretch ends at the tape's last dot, the speed at p is extrapolated as in
    // pointSpeed(); otherwise it comes from p's two neighbours.
    if (right == int(xs.size()) - 1) {
      if (p >= 2 && p < int(xs.size()))
        vR = cm(3 * (xs[std::size_t(p)] - xs[std::size_t(p - 1)]) - (xs[std::size_t(p - 1)] - xs[std::size_t(p - 2)]),
                scale) /
             (2 * kDotSeconds);
    } else if (p + 1 < int(xs.size())) {
      vR = cm(std::abs(xs[std::size_t(p + 1)] - xs[std::size_t(p - 1)]), scale) / (2 * kDotSeconds);
    }
    if (!vL || !vR) return std::nullopt;
    return (*vR - *vL) * 0.01 / T;
  }
  // Latest first: D1 = d[n-1].
  double s = 0;
  // Pairs the intervals from the outside in. For lengths 1, 2, 3, 4 cm the sum is (4 - 1) + (3 -
  // 2) = 4, which spans 3 + 1 = 4 = half * half steps of growth, so each step is 1 cm.
  if (n % 2 == 0) {
    for (std::size_t k = 0; k < n / 2; ++k) s += d[n - 1 - k] - d[k];
    const double half = double(n / 2);
    return s * 0.01 / (half * half) / (T * T);
  }
  // With an odd count the first and last intervals alone decide, n - 1 steps apart: 1, 2, 3 cm
  // gives 2 / 2 = 1 cm per step.
  s = d[n - 1] - d[0];
  return s * 0.01 / double(n - 1) / (T * T);
}

std::string TapeReading::freeMeasure(double d, double bigScale) {
  if (!(bigScale > 0)) return {};
  return fixed(cm(d, bigScale), 2) + "cm";
}

std::string TapeReading::circled(int number) {
  static const char* const kNumerals[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩",
                                          "⑪", "⑫", "⑬", "⑭", "⑮", "⑯", "⑰", "⑱", "⑲", "⑳"};
  // Numbers outside 1 to 20 have no numeral here and give empty text.
  return number >= 1 && number <= 20 ? kNumerals[number - 1] : "";
}

platform::core::Value TapeReading::record(const Tear& tear) {
  using platform::core::Value;
  Value out = Value::object();
  out["a"] = tear.a;
  Value pos = Value::object();
  pos["x"] = tear.pos.x;
  pos["y"] = tear.pos.y;
  out["pos"] = pos;
  out["dat"] = pointsValue(tear.dat);
  return out;
}

// The acceleration may be absent and then keeps Tear's default; the position and the dot list are
// required, though the list may be empty.
std::optional<TapeReading::Tear> TapeReading::read(const platform::core::Value& record) {
  if (!record.isObject()) return std::nullopt;
  Tear t;
  if (record.has("a")) {
    if (!finite(record["a"])) return std::nullopt;
    t.a = record["a"].toNumber();
  }
  const auto& pos = record["pos"];
  if (!pos.isObject() || !finite(pos["x"]) || !finite(pos["y"])) return std::nullopt;
  t.pos = {pos["x"].toNumber(), pos["y"].toNumber()};
  const auto& dat = record["dat"];
  // The size is checked before reserve(), so an oversized list costs no memory.
  if (!dat.isArray() || dat.size() > kMaxDots) return std::nullopt;
  t.dat.reserve(dat.size());
  for (std::size_t i = 0; i < dat.size(); ++i) {
    const auto& p = dat[i];
    if (!p.isObject() || !finite(p["x"]) || !finite(p["y"])) return std::nullopt;
    t.dat.push_back({p["x"].toNumber(), p["y"].toNumber()});
  }
  return t;
}

// Adds its keys to the record it is given and leaves the other fields there alone.
void TapeReading::writeOpened(const Opened& o, platform::core::Value& record) {
  using platform::core::Value;
  record["dotAry"] = pointsValue(o.dots);
  record["left_index"] = o.left;
  record["right_index"] = o.right;
  record["isfreeHand"] = o.freeHand;
  record["isSpeed"] = o.speed;
  record["numHao"] = o.number;
  Value tags = Value::array();
  for (auto& t : o.tags) {
    Value tag = Value::object();
    tag["index"] = t.index;
    tag["text"] = t.text;
    tag["isHeight"] = t.raised;
    tags.push(tag);
  }
  record["tagHis"] = tags;
}

std::optional<TapeReading::Opened> TapeReading::readOpened(const platform::core::Value& record, double width,
                                                           double height, bool* refused) {
  // Tells two empty results apart: a record without "dotAry" is simply a tape that was not opened
  // and leaves refused false, while a damaged one sets it true.
  if (refused) *refused = false;
  if (!record.isObject() || !record.has("dotAry")) return std::nullopt;
  auto refuse = [refused]() -> std::optional<Opened> {
    if (refused) *refused = true;
    return std::nullopt;
  };
  // The range is tested while the value is still a double, because converting one that does not
  // fit an int is undefined. A fraction such as 2.5 is refused rather than cut.
  auto whole = [](const platform::core::Value& v, int lo, int hi, int& out) {
    if (!finite(v)) return false;
    const double d = v.toNumber();
    if (d != std::floor(d) || d < lo || d > hi) return false;
    out = int(d);
    return true;
  };
  Opened o;
  const auto& dots = record["dotAry"];
  if (!dots.isArray() || dots.size() == 0 || dots.size() > kMaxDots) return refuse();
  o.dots.reserve(dots.size());
  for (std::size_t i = 0; i < dots.size(); ++i) {
    const auto& p = dots[i];
    if (!p.isObject() || !finite(p["x"]) || !finite(p["y"])) return refuse();
    const platform::display::Point at{p["x"].toNumber(), p["y"].toNumber()};
    // Coordinates are centred, so a width of 750 allows x from -375 to 375.
    if (std::abs(at.x) > width / 2 || std::abs(at.y) > height / 2) return refuse();
    o.dots.push_back(at);
  }
  // The markers and tags index into the dots, so the dots must be read first to give the upper
  // limit.
  const int last = int(o.dots.size()) - 1;
  if (!whole(record["left_index"], 0, last, o.left) || !whole(record["right_index"], 0, last, o.right) ||
      !whole(record["numHao"], 0, int(kMaxDots), o.number))
    return refuse();
  for (const char* key : {"isfreeHand", "isSpeed"})
    if (!record[key].isBool()) return refuse();
  o.freeHand = record["isfreeHand"].toBool();
  o.speed = record["isSpeed"].toBool();
  const auto& tags = record["tagHis"];
  if (!tags.isArray() || tags.size() > o.dots.size()) return refuse();
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const auto& t = tags[i];
    TagNote note;
    if (!t.isObject() || !whole(t["index"], 0, last, note.index) || !t["text"].isString() ||
        !t["isHeight"].isBool())
      return refuse();
    note.text = t["text"].toString();
    if (note.text.size() > kTagChars * 4) return refuse();  // UTF-8: at most 4 bytes a character
    note.raised = t["isHeight"].toBool();
    o.tags.push_back(std::move(note));
  }
  return o;
}

}  // namespace mech
