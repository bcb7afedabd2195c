#pragma once
// TextInput: an editable text field. Typed text (and pasted or IME-committed
// text, which arrive the same way) is filtered by the character restriction
// in force at that moment and cut to maxChars; text set from code is taken
// as it is. An IME composition is shown at the caret, underlined, until the
// IME commits it. "change" goes out on every change of the text, typed or
// set from code, and never when it stays the same; "focusIn" and
// "focusOut" when the focus comes and goes; "enter" when Enter is pressed
// in a single-line input. Keys while focused: Backspace, Delete, Left,
// Right, Home, End (with Shift they extend the selection), Ctrl+A (selects
// all), Enter, Tab (next input; Shift+Tab the previous one), Ctrl+V
// (pastes, see FocusManager) and Escape (drops a composition, else
// gives the focus up). A tap puts the caret at the nearest character; the
// tap that brings the focus into a number field (one whose restriction
// admits digits and no letters) selects its whole text instead, so typing
// replaces the value. Positions are in
// characters (code points), not bytes.

#include <memory>
#include <string>
#include <vector>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TextInputEvent.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/CharRestrict.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextInputParams.h"

namespace platform::ui {

class TextInput : public Control {
 public:
  static constexpr const char* FOCUS_IN = "focusIn";
  static constexpr const char* FOCUS_OUT = "focusOut";
  static constexpr const char* ENTER = "enter";

  static std::shared_ptr<TextInput> create(const TextInputParams& params = {}) {
    return std::shared_ptr<TextInput>(new TextInput(params));
  }

  const std::string& text() const { return text_; }
  // From code: no restriction or limit applies; the caret goes to the end.
  void setText(std::string text);
  // Types `text` at the caret as the user would (over the selection):
  // restricted, limited; returns what was inserted.
  std::string insertText(const std::string& text);

  const CharRestrict& restrict() const { return restrict_; }
  void setRestrict(const std::string& pattern) { restrict_ = CharRestrict(pattern); }
  int maxChars() const { return maxChars_; }
  void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }
  const std::string& prompt() const { return prompt_; }
  void setPrompt(std::string p);
  bool isEditable() const { return editable_; }
  // A read-only input takes no focus (and gives up the one it has).
  void setEditable(bool on);
  bool displayAsPassword() const { return password_; }
  void setDisplayAsPassword(bool on);
  // The format of the text (and of the prompt, but for its colour and size).
  void setFont(std::string font);
  void setFontSize(double size);
  void setColor(std::uint32_t rgb);
  void setAlign(std::string align);

  // The selection (begin ≤ end; equal: the caret alone), in characters.
  // selectRange(a, b) puts the caret at b (so b < a selects backwards).
  int selectionBeginIndex() const { return selBegin_; }
  int selectionEndIndex() const { return selEnd_; }
  void selectRange(int begin, int end);
  // The IME's composition so far (not yet part of the text).
  const std::string& composition() const { return composition_; }

  bool hasFocus() const;
  // Its restriction admits digits and no letters.
  bool isNumberField() const;
  // Takes the focus of its stage (nothing when read-only or off the stage).
  void setFocus();
  void clearFocus();

  // Where the caret stands, in the input's units (valid while laid out).
  display::Rectangle caretBounds();
  // The character position nearest to a point in the input's units.
  int indexAt(const display::Point& local);

  void setEnabled(bool on) override;
  // The whole box takes touches (the parts are never targets).
  display::DisplayObject* hitTest(const display::Point& local, bool forTouch = false) override {
    return hitTestBox(local, forTouch);
  }
  std::string className() const override { return "TextInput"; }
  // What the screen shows: bullets for a password, never its clear text.
  std::string shownText() const override;

 protected:
  explicit TextInput(const TextInputParams& params);
  void draw() override;

 private:
  friend class FocusManager;
  // Called by the focus manager when the focus came or went.
  void focusChanged(bool in);
  void onKey(display::KeyboardEvent& e);
  void onTouch(display::TouchEvent& e);
  void replaceSelection(const std::u32string& with);
  // Puts the caret at `to`; with `extend` the selection runs from its anchor to there.
  void moveCaret(int to, bool extend);
  void changed();
  std::string displayText() const;
  // Measuring: the field's lines, their byte starts in the shown text, and
  // the x of a byte offset inside a line.
  struct Lines;
  Lines measure();

  std::string text_, prompt_, composition_;
  CharRestrict restrict_;
  int maxChars_;
  bool editable_, password_, multiline_;
  int selBegin_ = 0, selEnd_ = 0;
  bool caretAtStart_ = false;  // the caret is at the selection's begin (else its end)
  std::string font_, align_;
  double size_, promptSize_;
  std::uint32_t color_, promptColor_, selectionColor_;
  double padding_[4];
  std::shared_ptr<display::DisplayObject> background_, focusedBackground_, disabledBackground_,
      shownBackground_;
  double bgWidth_ = 0, bgHeight_ = 0;
  std::shared_ptr<display::Sprite> viewport_;
  std::shared_ptr<display::TextField> field_, promptField_;
  std::string shownAlign_;  // the field's alignment now ("left" while a long line scrolls)
  double scrollX_ = 0;
  std::shared_ptr<display::Quad> caret_, underline_;
  std::vector<std::shared_ptr<display::Quad>> highlights_;
  int touchId_ = -1;
};

}  // namespace platform::ui
