#pragma once
// IntervalScale: the scale above an opened tape: a tick at every counted dot
// (every `step`-th from the left marked dot), each counted interval's length
// (cm) or mean speed (cm/s) between dimension arrows, and in speed mode the
// acceleration by successive differences (m/s²). Redrawn from scratch by
// draw(); the numbers come from TapeReading.

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Canvas.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace mech {

class IntervalScale : public platform::display::Sprite {
 public:
  static constexpr double kTick = 30, kLabelWidth = 100;
  // The interval numbers' size and the room kept either side of one; the
  // acceleration's size.
  static constexpr double kLabelSize = 20, kLabelRoom = 8, kAccSize = 28;
  // The acceleration label's y (below the tape's running scale).
  static constexpr double kAccY = 210;
  static std::shared_ptr<IntervalScale> create();
  std::string className() const override { return "IntervalScale"; }

  void draw(const std::vector<platform::display::Point>& dotAry, int left_index, int right_index);

  int step = 5;
  double scale_num = 1;
  // Multiplies every text's size: a tape shown smaller keeps its numbers at
  // their size on the bench (1 / the tape's display scale).
  double textScale = 1;
  bool isSpeed = false;
  double left_pre = 0;

  // What it shows, for the tape and tests: the interval values left to
  // right, the unit text, the acceleration text (empty: none).
  std::vector<std::string> values() const;
  std::string unitText() const { return unit_->text(); }
  std::string accText() const { return acc_->text(); }
  // Every how many intervals carry a number (1: all); the note that says so.
  int labelledEvery() const { return every_; }
  std::string everyNote() const { return every_note_->text(); }
  // The smallest n for which numbers at every n-th interval middle, of the
  // given size, do not overlap.
  static int labelStride(const std::vector<double>& middles, const std::vector<std::string>& texts,
                         double size = kLabelSize);
  const std::shared_ptr<platform::display::Canvas>& lines() const { return lines_; }

 protected:
  IntervalScale();

 private:
  std::shared_ptr<platform::display::Canvas> lines_;
  std::shared_ptr<platform::display::TextField> unit_, acc_, every_note_;
  int every_ = 1;
  std::vector<std::shared_ptr<platform::display::TextField>> values_;
};

}  // namespace mech
