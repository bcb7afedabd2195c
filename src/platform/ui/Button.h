#pragma once
// Button: a control with a background skin, an optional icon and a label,
// which shows the state it is in (up, down, hover, disabled) and sends
// "triggered" when a touch that began on it ends over it. A touch that
// leaves the button while down shows it up again; back over it, down.

#include <array>
#include <map>
#include <memory>
#include <string>

#include "platform/display/Touch.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/ButtonParams.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextRenderer.h"

namespace platform::ui {

class Button : public Control {
 public:
  enum class State { Up = 0, Down = 1, Hover = 2, Disabled = 3 };

  static std::shared_ptr<Button> create(const ButtonParams& params = {});
  ~Button() override;

  const std::string& label() const { return label_; }
  void setLabel(std::string text);
  // The live format of the label (never null): change its fields, or replace it.
  const std::shared_ptr<TextFormat>& textFormat() const { return format_; }
  void setTextFormat(std::shared_ptr<TextFormat> f);
  // The renderer of the label, made at the first layout pass.
  const std::shared_ptr<TextRenderer>& labelRenderer() const { return renderer_; }

  State currentState() const { return state_; }
  void setEnabled(bool on) override;

  // Skins and icons per state, replacing what the parameters gave (null
  // clears a slot). One object may fill several slots.
  void setDefaultSkin(std::shared_ptr<display::DisplayObject> o) { setSlot(kSkin, kDefault, std::move(o)); }
  void setUpSkin(std::shared_ptr<display::DisplayObject> o) { setSlot(kSkin, int(State::Up), std::move(o)); }
  void setDownSkin(std::shared_ptr<display::DisplayObject> o) {
    setSlot(kSkin, int(State::Down), std::move(o));
  }
  void setHoverSkin(std::shared_ptr<display::DisplayObject> o) {
    setSlot(kSkin, int(State::Hover), std::move(o));
  }
  void setDisabledSkin(std::shared_ptr<display::DisplayObject> o) {
    setSlot(kSkin, int(State::Disabled), std::move(o));
  }
  void setDefaultIcon(std::shared_ptr<display::DisplayObject> o) { setSlot(kIcon, kDefault, std::move(o)); }
  void setUpIcon(std::shared_ptr<display::DisplayObject> o) { setSlot(kIcon, int(State::Up), std::move(o)); }
  void setDownIcon(std::shared_ptr<display::DisplayObject> o) {
    setSlot(kIcon, int(State::Down), std::move(o));
  }
  void setHoverIcon(std::shared_ptr<display::DisplayObject> o) {
    setSlot(kIcon, int(State::Hover), std::move(o));
  }
  void setDisabledIcon(std::shared_ptr<display::DisplayObject> o) {
    setSlot(kIcon, int(State::Disabled), std::move(o));
  }
  // The skin and icon shown now (null when none).
  const std::shared_ptr<display::DisplayObject>& currentSkin() const { return shownSkin_; }
  const std::shared_ptr<display::DisplayObject>& currentIcon() const { return shownIcon_; }

  // The layout settings, changeable after construction.
  ButtonParams::IconPosition iconPosition() const { return iconPosition_; }
  void setIconPosition(ButtonParams::IconPosition p) {
    iconPosition_ = p;
    invalidate();
  }
  void setGap(double g) {
    gap_ = g;
    invalidate();
  }
  void setLabelOffset(double x, double y) {
    labelOffsetX_ = x;
    labelOffsetY_ = y;
    invalidate();
  }
  void setIconOffset(double x, double y) {
    iconOffsetX_ = x;
    iconOffsetY_ = y;
    invalidate();
  }
  void setPadding(double top, double right, double bottom, double left) {
    padding_ = {top, right, bottom, left};
    invalidate();
  }

  void validate() override;
  void render(display::Painter& painter) override;
  // The whole box takes touches (the parts are never targets).
  display::DisplayObject* hitTest(const display::Point& local, bool forTouch = false) override {
    return hitTestBox(local, forTouch);
  }
  std::string className() const override { return "Button"; }
  std::string shownText() const override { return label_; }

 protected:
  explicit Button(const ButtonParams& params);
  void draw() override;
  // A touch that began here ended over the button.
  virtual void trigger();
  // The selected look is used (toggle buttons).
  virtual bool showsSelected() const { return false; }
  void setState(State s);
  // Slots: kind kSkin or kIcon; slot a State, kDefault, or kSelected plus
  // either (the selected look).
  static constexpr int kSkin = 0, kIcon = 1, kDefault = 4, kSelected = 5, kSlots = 10;
  void setSlot(int kind, int slot, std::shared_ptr<display::DisplayObject> o);

 private:
  std::shared_ptr<display::DisplayObject> pick(int kind) const;
  void onTouch(display::TouchEvent& e);
  bool isOver(const display::Touch& t) const;

  std::array<std::array<std::shared_ptr<display::DisplayObject>, kSlots>, 2> slots_;
  std::map<const display::DisplayObject*, std::pair<double, double>> naturalSize_;
  std::shared_ptr<display::DisplayObject> shownSkin_, shownIcon_;
  std::string label_;
  std::shared_ptr<TextFormat> format_;
  TextRenderer::Factory labelFactory_;
  std::shared_ptr<TextRenderer> renderer_;
  ButtonParams::IconPosition iconPosition_;
  ButtonParams::Align hAlign_, vAlign_;
  double gap_, labelOffsetX_, labelOffsetY_, iconOffsetX_, iconOffsetY_, scaleWhenDown_;
  std::array<double, 4> padding_;
  State state_ = State::Up;
  int touchId_ = -1;
};

}  // namespace platform::ui
