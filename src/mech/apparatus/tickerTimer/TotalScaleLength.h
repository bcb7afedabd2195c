#pragma once
// TotalScaleLength: the scale below an opened tape: the counted dots
// numbered 0, 1, 2 … and a hanging tag under each from the second on with
// its distance from the first counted dot (cm) or its point speed (cm/s); in
// speed mode the first counted dot shows its speed too.

#include <memory>
#include <string>
#include <vector>

#include "mech/apparatus/tickerTimer/TickerTag.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace mech {

class TotalScaleLength : public platform::display::Sprite {
 public:
  // The size of its numbers and unit (at textScale 1).
  static constexpr double kTextSize = 20;
  static std::shared_ptr<TotalScaleLength> create();
  std::string className() const override { return "TotalScaleLength"; }

  void draw(const std::vector<platform::display::Point>& dotAry, int left_index, int right_index);
  // Empties it (free mode, zoom).
  void clear();

  int step = 5;
  double scale_num = 1;
  // Multiplies the numbers' and the unit's size (see IntervalScale::textScale).
  double textScale = 1;
  bool isSpeed = false;
  double left_pre = 0;

  // The numbers and the tags' texts left to right, and the unit text.
  std::vector<std::string> numbers() const;
  std::vector<std::string> tagTexts() const;
  std::string unitText() const { return unit_->text(); }

 protected:
  TotalScaleLength();

 private:
  std::shared_ptr<platform::display::TextField> unit_;
  std::vector<std::shared_ptr<platform::display::TextField>> numbers_;
  std::vector<std::shared_ptr<TickerTag>> tags_;
};

}  // namespace mech
