#pragma once
// NumberSwitch: a vertical drum of whole numbers from a start to an end value
// that wraps round in both directions. A finger dragged up turns the next
// larger number to the centre, down the next smaller (5 units a move, 30 a
// row); on release the drum snaps to the nearest row in 0.2 s. The number in
// the centre row is `speed`.

#include <array>
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace mech {

class NumberSwitch : public platform::display::Sprite {
 public:
  // Height of one row of the drum and the step of one finger move (units).
  static constexpr double kRow = 30;
  static constexpr double kMoveStep = 5;
  static constexpr double kSnapSeconds = 0.2;

  // One cell of the ring of three: its text and its place in the ring.
  struct Cell {
    std::shared_ptr<platform::display::Sprite> view;
    std::shared_ptr<platform::display::TextField> txt;
    int index = 0;
    int number = 0;
  };

  static std::shared_ptr<NumberSwitch> create() { return std::shared_ptr<NumberSwitch>(new NumberSwitch()); }
  ~NumberSwitch() override;
  std::string className() const override { return "NumberSwitch"; }

  // Builds the drum over start..end on the background picture (may be null)
  // and starts listening to touches and frames.
  void init(int start, int end, const std::shared_ptr<platform::display::Image>& background);
  // Stops listening; the owner calls it when it leaves the bench.
  void destory();
  // The centre number.
  int speed() const { return _speed; }
  void setSpeed(int v) { _speed = v; }

  // The drum holder and the three cells (for the owner's layout and tests).
  const std::shared_ptr<platform::display::Sprite>& drum() const { return _con; }
  const std::array<Cell, 3>& cells() const { return txtArr; }
  // The per-frame pass: lights the centred cell and sets its neighbours.
  void refresh();

 private:
  NumberSwitch() = default;
  void onTouch(platform::display::Event& event);
  static void show(Cell& cell, int n);

  int _start = 0, _end = 0;
  double _starty = 0;
  int _speed = 0;
  std::array<Cell, 3> txtArr;
  std::shared_ptr<platform::display::Sprite> _con;
  std::uint64_t touchListener_ = 0, frameListener_ = 0;
};

}  // namespace mech
