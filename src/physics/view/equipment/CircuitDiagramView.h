#pragma once
// CircuitDiagramView: the circuit blackboard on the bench: one large
// reference circuit picture with its number, and a strip of thumbnails that
// slides out beside the board, from which the user picks another picture.
// The pictures are "circuit" n (thumbnails) and "circuit_big" n of the
// common atlas, n = 1, 2, ... up to the first missing number; without
// "circuit_big1" the board stays empty and takes no touches. The choice is
// not saved. Sizes are in stage units.

#include <memory>
#include <optional>
#include <string>

#include "physics/base/BaseScale9Image.h"
#include "physics/base/BaseSprite.h"
#include "platform/display/Image.h"
#include "platform/display/Point.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"

namespace physics {

class CircuitDiagramView : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.equipment::CircuitDiagramView";
  // A thumbnail cell, the gap between cells (and between board and strip), cells per row.
  static constexpr double ocdw = 180, ocdh = 110, gap = 20;
  static constexpr int kColumns = 6;
  // The open strip's width: six cells and five gaps.
  static constexpr double kOpenWidth = kColumns * ocdw + (kColumns - 1) * gap;
  static constexpr double kSlideSeconds = 0.5;
  // The frame of thumbnail n is named "circuit" n followed by this.
  static constexpr const char* kFrameSuffix = "Frame";

  static std::shared_ptr<CircuitDiagramView> create();

  // Where picture n (from 1) sits in the strip.
  static platform::display::Point cellPosition(int n);
  // The strip's clip height for `count` thumbnails.
  static double clipHeight(int count) { return ocdh * count + gap; }
  // The picture number a touched object's name gives: its first run of
  // digits when the name contains "circuit"; none otherwise, or when the
  // name has no digits.
  static std::optional<int> pictureNumber(const std::string& name);

  // The blackboard's touch handler (the stage's touches and the bench's began touches).
  virtual void touch(platform::display::TouchEvent& event);
  // Opens or closes the strip (the clip width slides in 0.5 s).
  void open();
  void close();
  // Shows picture n large, with its number, and moves the highlight to it.
  void choose(int n);

  bool isOpen = false;
  int count() const { return count_; }
  int current() const { return current_; }
  const std::shared_ptr<platform::display::Image>& bigPicture() const { return big_; }
  const std::shared_ptr<platform::display::Sprite>& strip() const { return strip_; }
  const std::shared_ptr<BaseScale9Image>& highlight() const { return highlight_; }
  const std::shared_ptr<platform::display::TextField>& numberText() const { return number_; }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "CircuitDiagramView"; }

 protected:
  CircuitDiagramView() { setName("circuitDiagramView"); }

 private:
  void build();
  void placeNumber();
  void slideClip(double width);
  void sendStats(const char* label);

  std::shared_ptr<platform::display::Image> board_, big_;
  std::shared_ptr<platform::display::Sprite> strip_;
  std::shared_ptr<BaseScale9Image> highlight_;
  std::shared_ptr<platform::display::TextField> number_;
  int count_ = 0;
  int current_ = 1;
  double clipWidth_ = 0;
};

}  // namespace physics
