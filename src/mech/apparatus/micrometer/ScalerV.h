#pragma once
// ScalerV: the thimble's circular scale: 50 divisions 5 px apart (one turn
// = 250 units = 0.5 mm), numbered every fifth, seen through a band 45 px
// above and below the index line. updata(p) turns it to count p: division
// (p mod 250) / 5 stands on the index line.

#include <array>
#include <memory>

#include "platform/display/Canvas.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace mech {

class ScalerV : public platform::display::Sprite {
 public:
  static constexpr double _space = 5, _total = 250;
  static std::shared_ptr<ScalerV> create();
  std::string className() const override { return "ScalerV"; }
  void updata(double p);
  void reScaleTxt(double num);
  double position() const { return _position; }
  // y of division i after the last updata (wrapped into −125..125).
  double divisionY(int i) const;
  const std::array<std::shared_ptr<platform::display::TextField>, 10>& labels() const { return _labels; }

 protected:
  ScalerV();

 private:
  std::shared_ptr<platform::display::Canvas> _lines;
  std::array<std::shared_ptr<platform::display::TextField>, 10> _labels;
  double _position = 0;
};

}  // namespace mech
