#pragma once
// FormLabel: one cell of the data table: a text input over a transparent
// background that takes the cell's touches (the table handles them and
// gives the input the focus on a tap). Only the first full stop of a text
// survives; "focusOut" goes out after every change of the text and when
// the input loses the focus with a text other than the one it got it with.
// Sizes in units; the table keeps them within MinW..MaxW and MinH..MaxH.

#include <memory>
#include <string>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/ui/TextInput.h"

namespace mech {

class FormLabel : public platform::display::Sprite {
 public:
  static constexpr const char* FOCUS_OUT = "focusOut";
  static constexpr double MinW = 100, MaxW = 500, MinH = 30, MaxH = 120;
  static constexpr double kDefaultWidth = 200, kDefaultHeight = 60;
  static constexpr double kTextSize = 30, kMargin = 5;

  static std::shared_ptr<FormLabel> create();
  std::string className() const override { return "FormLabel"; }

  const std::string& text() const { return text_; }
  // Also puts the text into the input (the full-stop rule applies).
  void setText(const std::string& text);

  // Written by the table's layout pass: row, column and list index.
  int row = 0, column = 0, id = 0;
  // The picked quantity's unit and symbol (header cells).
  std::string unit, etext;

  // The input; the table sets its accepted characters through it.
  std::shared_ptr<platform::ui::TextInput> txt;

  void changeWidth(double width);
  void ChangeHeight(double height);
  double cellWidth() const { return width_; }
  double cellHeight() const { return height_; }

  // Whether the cell's text can be edited; false also centres the text.
  void setCanInput(bool on);
  bool canInput() const { return canInput_; }
  // Gives the input the focus, only when the cell can be edited.
  void setFocus();
  // The text's alignment from now on ("center", "right").
  void textAlign(const std::string& alignment = "center");

  // Every character but a full stop that follows an earlier one.
  static std::string keepFirstStop(const std::string& text);

 protected:
  FormLabel();

 private:
  void build();
  void onChange();

  std::shared_ptr<platform::display::Quad> background_;
  std::string text_;
  std::string focusText_;  // the text when the input got the focus
  double width_ = kDefaultWidth, height_ = kDefaultHeight;
  bool canInput_ = true;
  bool rebuilding_ = false;
};

}  // namespace mech
