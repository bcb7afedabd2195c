#pragma once
// ButtonGroup: a row or column of buttons, one per item of its data
// provider, made by the button factory and dressed by the initializer
// (by default the item's text becomes the label: a text item itself, else
// its member "label"). A button pressed sends "triggered" from the group
// with that button's item as data. Buttons stand `gap` apart inside the
// padding; with an explicit size along the direction they share it equally.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Body.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"

namespace platform::ui {

class ButtonGroup : public Control {
 public:
  enum class Direction { Horizontal, Vertical };
  using ButtonFactory = std::function<std::shared_ptr<Button>()>;
  using ButtonInitializer = std::function<void(Button& button, const core::Body& item)>;

  static std::shared_ptr<ButtonGroup> create() { return std::shared_ptr<ButtonGroup>(new ButtonGroup()); }
  // The default initializer's label for an item.
  static std::string labelOf(const core::Body& item);

  const std::vector<core::Body>& dataProvider() const { return items_; }
  // Makes the buttons anew.
  void setDataProvider(std::vector<core::Body> items);
  void setButtonFactory(ButtonFactory f) {
    factory_ = std::move(f);
    rebuild();
  }
  void setButtonInitializer(ButtonInitializer f) {
    initializer_ = std::move(f);
    rebuild();
  }
  const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }

  Direction direction() const { return direction_; }
  void setDirection(Direction d) {
    direction_ = d;
    invalidate();
  }
  double gap() const { return gap_; }
  void setGap(double g) {
    gap_ = g;
    invalidate();
  }
  void setPadding(double p) { setPadding(p, p, p, p); }
  void setPadding(double top, double right, double bottom, double left) {
    padTop_ = top, padRight_ = right, padBottom_ = bottom, padLeft_ = left;
    invalidate();
  }

  std::string className() const override { return "ButtonGroup"; }

 protected:
  ButtonGroup() = default;
  void draw() override;

 private:
  void rebuild();

  std::vector<core::Body> items_;
  std::vector<std::shared_ptr<Button>> buttons_;
  ButtonFactory factory_;
  ButtonInitializer initializer_;
  Direction direction_ = Direction::Vertical;
  double gap_ = 0, padTop_ = 0, padRight_ = 0, padBottom_ = 0, padLeft_ = 0;
};

}  // namespace platform::ui
