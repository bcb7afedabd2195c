#pragma once
// FPlaneBtns: the fit bar above the graph panel: four text items in a row
// on a background picture ("直线", "二次曲线", "反比例曲线", "折线"). A touch
// that ends on an item sends "showline" with {index}, the item's place.

#include <memory>
#include <string>
#include <vector>

#include "physics/base/BaseSprite.h"
#include "platform/display/TextField.h"

namespace mech {

class FPlaneBtns : public physics::BaseSprite {
 public:
  static constexpr const char* SHOW_LINE = "showline";
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.form::FPlaneBtns";
  // The item texts of the language, in bar order (bar index i chooses fit type i + 1).
  static std::vector<std::string> itemTexts();
  // Item layout: 30 units of width per character, 50 high, the first at
  // x 14, each next one 10 after the previous one's end.
  static constexpr double kCharWidth = 30, kItemHeight = 50, kFirstX = 14, kItemGap = 10;
  static constexpr std::uint32_t kTextColour = 0xFFFFFF, kPressedColour = 0x9966FF;

  // `background` is the bar's picture (the table's "long").
  static std::shared_ptr<FPlaneBtns> create(std::shared_ptr<platform::display::DisplayObject> background);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "FPlaneBtns"; }

  const std::vector<std::shared_ptr<platform::display::TextField>>& items() const { return items_; }

 protected:
  FPlaneBtns() = default;

 private:
  void build(std::shared_ptr<platform::display::DisplayObject> background);
  std::vector<std::shared_ptr<platform::display::TextField>> items_;
};

}  // namespace mech
