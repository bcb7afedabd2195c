#pragma once
// Paper: the record sheet of the momentum set-up, a white 800 × 400 sheet
// centred on its origin (units of the carbon paper: x along the floor, the
// dots near y 0). It carries the marks O and O', and for every
// configuration met since the last clear a colour and its letters P, M, N
// with one more prime than the configuration before; each landing draws a
// dot in its configuration's colour and moves that configuration's letter
// to it. Going back to a configuration already on the sheet keeps its
// colour and letters. While shown, the sheet can be dragged by touch.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Canvas.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace mech {

class Paper : public platform::display::Sprite {
 public:
  static constexpr std::uint32_t kInkColour = 0x2A1166;
  static constexpr double kWidth = 800, kHeight = 400;
  static constexpr double kDotRadius = 4, kScatter = 5;
  static constexpr double kLetterW = 100, kLetterH = 35;
  // Mark kinds of a point.
  enum Type { ORIGIN = 0, P = 1, M = 2, N = 3 };

  struct Point {
    std::string count;  // configuration key
    platform::display::Point vec2;
    int type = ORIGIN;
  };
  struct Dot {
    double x = 0, y = 0;
    int type = ORIGIN;
    std::uint32_t colour = kInkColour;
    std::size_t config = 0;  // index into configs()
  };
  struct Config {
    std::string key;
    std::uint32_t colour = kInkColour;
    // The letters P, M, N (each with `primes` apostrophes).
    std::shared_ptr<platform::display::TextField> letters[3];
    int primes = 0;
    // The latest dot of each kind (x), NaN until one lands.
    double latest[3];
  };

  static std::shared_ptr<Paper> create();
  std::string className() const override { return "Paper"; }

  // The O record at `p` (x only) and O' 34 units to its right.
  void initFirstPoint(const platform::display::Point& p);
  // A blank sheet whose one configuration is `firstKey`.
  void clear(const std::string& firstKey);
  void addPoint(const Point& point);
  // A fresh random colour for the next new letters and dots.
  void changeColor();
  std::uint32_t pointColor() const { return pointColor_; }

  const std::vector<Config>& configs() const { return configs_; }
  const std::vector<Dot>& dots() const { return dots_; }
  // The configuration of `key`, or null.
  const Config* config(const std::string& key) const;
  double originX() const { return o_.vec2.x; }
  double targetOriginX() const { return o1_.vec2.x; }
  const std::shared_ptr<platform::display::TextField>& letterO() const { return textO_; }
  const std::shared_ptr<platform::display::TextField>& letterO1() const { return textO1_; }
  const std::shared_ptr<platform::display::Sprite>& letterLayer() const { return letters_; }

 private:
  Paper();
  std::shared_ptr<platform::display::TextField> letter(const std::string& text, std::uint32_t colour) const;
  Config& newConfig(const std::string& key, std::uint32_t colour);
  void drawDot(double x, double y, std::uint32_t colour);
  void onTouch(platform::display::Event& e);

  std::shared_ptr<platform::display::Canvas> ink_;
  std::shared_ptr<platform::display::Sprite> letters_;
  std::shared_ptr<platform::display::TextField> textO_, textO1_;
  Point o_, o1_;
  std::uint32_t pointColor_ = kInkColour;
  std::vector<Config> configs_;
  std::vector<Dot> dots_;
  std::optional<platform::display::Point> grab_;
};

}  // namespace mech
