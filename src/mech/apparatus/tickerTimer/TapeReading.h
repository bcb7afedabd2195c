#pragma once
// TapeReading: every number an opened ticker tape shows, as pure functions of
// its dots: lengths in cm, interval and point speeds in cm/s, the
// acceleration by successive differences in m/s², the free measure, the
// re-spacing of a tape whose cart handed over its acceleration, the circled
// tape numbers, and the check of the record a timer hands over at a tear.
// No display, no body: the tape and its scales call these and draw.
//
// Positions are dots' x along the tape (tape units), first stamp first;
// `scale` divides a zoomed copy's magnification out. A value that cannot be
// formed (an index out of range, no interval) is none, never NaN.

#include <optional>
#include <string>
#include <vector>

#include "mech/model/MechConst.h"
#include "platform/core/Value.h"
#include "platform/display/Point.h"

namespace mech {

struct TapeReading {
  // Experiment time between two dots (s): one world step.
  static constexpr double kDotSeconds = 0.02;
  // Real time of a world step (s), in which the world's gravity is given.
  static constexpr double kWorldStepSeconds = 1.0 / 60;
  // The tape in the timer and the blank tape (units).
  static constexpr double kSmallWidth = 750, kSmallHeight = 40;
  // Centimetres a unit of the opened tape reads at scale 1.
  static constexpr double kCmPerUnit = MechConst::PAPER_VALUE_FACTOR / MechConst::SCALE_PAPER_SPACE;
  // The opened tape's width W: the small tape magnified so that a world
  // displacement per step reads in cm what it is in the world at 0.02 s a
  // dot: 1 unit = 0.49 cm of world, stretched by (0.02 × 60)² in time.
  static constexpr double kMagnify = MechConst::toMetresPerSecond2(1) * 100 *
                                     (kDotSeconds / kWorldStepSeconds) * (kDotSeconds / kWorldStepSeconds) /
                                     kCmPerUnit;
  static constexpr double kBigWidth = kSmallWidth * kMagnify;  // about 1745.9
  static constexpr double kBigHeight = 100;
  // Most dots a tear record may carry (a tape holds about 600 at most).
  static constexpr std::size_t kMaxDots = 4000;

  // cm(d) = d / 3.144 × 0.953 / scale.
  static double cm(double d, double scale = 1) { return d * kCmPerUnit / scale; }
  // Rounded to `digits` decimals and written with exactly that many.
  static std::string fixed(double value, unsigned digits);

  // Speed at dot i (cm/s) as the running scale shows it: the first dot 0
  // without a previous position (leftPre 0), else over the two intervals
  // around it; the last dot carried forward from its last two intervals;
  // any other dot the mean over the two intervals around it.
  static std::optional<double> pointSpeed(const std::vector<double>& xs, int i, double leftPre = 0,
                                          double scale = 1);
  // The counted dots from left to right, every step-th.
  static std::vector<int> countedDots(int count, int left, int right, int step);
  // Length (cm) of each counted interval, earliest first.
  static std::vector<double> intervals(const std::vector<double>& xs, int left, int right, int step,
                                       double scale = 1);
  // Mean speed over the counted interval ending at dot i (cm/s), signed.
  static double intervalSpeed(const std::vector<double>& xs, int i, int step, double scale = 1);
  // Acceleration by successive differences (m/s²) over the counted
  // intervals between the markers; none without an interval.
  static std::optional<double> acceleration(const std::vector<double>& xs, int left, int right, int step,
                                            double leftPre = 0, double scale = 1);

  // The free measure between two markers d apart: "12.34cm".
  static std::string freeMeasure(double d, double bigScale);

  // The dots of ideal uniform acceleration a (units/s²) from rest at the
  // first dot, one each 0.02 s, each off by 0.001 to 0.003 (rand in [0, 1));
  // the list ends before the first dot left of the small tape's left end.
  template <class Rand>
  static std::vector<platform::display::Point> respace(const std::vector<platform::display::Point>& dots,
                                                       double a, Rand&& rand) {
    std::vector<platform::display::Point> out;
    if (dots.empty()) return out;
    out.push_back(dots.front());
    const double x0 = dots.front().x;
    for (std::size_t i = 1; i < dots.size(); ++i) {
      const double t = kDotSeconds * double(i);
      const double x = x0 - a / 2 * t * t + 0.001 + rand() * 0.002;
      if (x < -kSmallWidth / 2) break;
      out.push_back({x, dots[i].y});
    }
    return out;
  }

  // "①" … "⑳" for 1 to 20, else empty.
  static std::string circled(int number);

  // A timer's tear record {a, pos, dat} as a Value, and read back checked.
  struct Tear {
    double a = -1;  // units/s², -1: none handed over
    platform::display::Point pos;
    std::vector<platform::display::Point> dat;
  };
  static platform::core::Value record(const Tear& tear);
  // None for a record that is not an object, has a non-finite number, more
  // than kMaxDots dots or a dot that is not {x, y}; an absent `a` is -1.
  static std::optional<Tear> read(const platform::core::Value& record);

  // What an opened tape keeps in its record, so that an undo or a reopened
  // experiment gives it back as it was read: its dots (opened tape units,
  // first stamp leftmost), the marked dots, the modes, its number and the
  // tags a user set, each with its note.
  struct TagNote {
    int index = 0;
    std::string text;
    bool raised = false;
  };
  struct Opened {
    std::vector<platform::display::Point> dots;
    int left = 0, right = 0, number = 0;
    bool freeHand = false, speed = false;
    std::vector<TagNote> tags;
  };
  // Most characters of a tag's note.
  static constexpr std::size_t kTagChars = 8;
  // Writes the opened state into a tape's record (keys "dotAry",
  // "left_index", "right_index", "isfreeHand", "isSpeed", "numHao", "tagHis").
  static void writeOpened(const Opened& opened, platform::core::Value& record);
  // The opened state of a tape's record; none for a blank tape's record
  // (no "dotAry") and for one that fails its check (non-finite or
  // off-tape dots, more than kMaxDots, marked dots out of range, tags on no
  // dot or with notes too long), which `refused` then says.
  static std::optional<Opened> readOpened(const platform::core::Value& record, double width, double height,
                                          bool* refused = nullptr);
};

}  // namespace mech
