#pragma once
// StringicStepper: the value stepper of the numeric panel. The presets of an
// apparatus stand as labels side by side on an endless strip that the user
// swipes across a 208 × 73 window (or steps with prev/next); one label shows
// at a time, and a row of page dots tells which preset is centred. When the
// strip has settled it dispatches "change" with the centred item's data.

#include <memory>
#include <vector>

#include "physics/base/BaseSprite.h"
#include "platform/core/Value.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"

namespace physics {

class LoopDrag;
class QxLabel;

class StringicStepper : public BaseSprite {
 public:
  using Value = platform::core::Value;

  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.property::StringicStepper";
  // The window the labels slide across, units.
  static constexpr double kWidth = 208, kHeight = 73;
  static constexpr unsigned kLabelSize = 45;
  // The dot row stands this far below (or above) the window's middle.
  static constexpr double kDotsOffset = 33;
  // Spread of the dot row: dots stand their width + kDotsSpread / n apart.
  static constexpr double kDotsSpread = 100;
  // Opacity of the dim dots.
  static constexpr double kDimDotAlpha = 0.5;

  static std::shared_ptr<StringicStepper> create();
  ~StringicStepper() override;

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "StringicStepper"; }

  // Rebuilds the strip from a preset list ({label, data} items, then the
  // current index): the current preset first, the others after it in list
  // order, wrapping. The old labels, dots and carousel are dropped.
  void setDataProvide(const Value& list);
  // The strip: the preset items in display order.
  const Value& dataProvide() const { return strip_; }

  // prev brings the following item of the strip to the centre, next the
  // preceding one; both wrap around.
  void prev();
  void next();
  // true: the dot row under the window; false: above it.
  void setDirection(bool below);

  // The label at the centre (null for an empty strip); its `data` is the
  // item's values, `attached` holds "index" (its place in the apparatus's
  // list), "place" (its place in the strip) and "item".
  std::shared_ptr<QxLabel> currentLabel() const { return current_; }
  // The current label's strip item: {label, data}, undefined when empty.
  Value currentItem() const;
  // Puts an edited item in the current label's place: its text, data and
  // the strip item change; the lit dot stays where it is.
  void replaceCurrent(const Value& item);

  const std::vector<std::shared_ptr<QxLabel>>& labels() const { return labels_; }
  // The invisible area the carousel listens on.
  const std::shared_ptr<platform::display::Quad>& hitArea() const { return hitArea_; }
  // The strip place whose bright dot is lit, -1 when none.
  int litDot() const { return lit_; }
  const std::vector<std::shared_ptr<platform::display::Image>>& brightDots() const { return bright_; }
  const std::shared_ptr<platform::display::Sprite>& pageMarket() const { return pageMarket_; }

 private:
  StringicStepper() = default;
  void build();
  void settled(const std::shared_ptr<platform::display::DisplayObject>& label);
  void snapping(double ratio);
  void light(int place);
  void placeDots();

  Value strip_ = Value::array();
  std::shared_ptr<platform::display::Quad> hitArea_;
  std::shared_ptr<platform::display::Sprite> labelLayer_, pageMarket_;
  std::vector<std::shared_ptr<QxLabel>> labels_;
  std::vector<std::shared_ptr<platform::display::Image>> dim_, bright_;
  std::shared_ptr<QxLabel> current_;
  std::shared_ptr<LoopDrag> carousel_;
  int lit_ = -1;
  bool below_ = true;
};

}  // namespace physics
