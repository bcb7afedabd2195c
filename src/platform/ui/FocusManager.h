#pragma once
// FocusManager: which text input of the stage takes typed keys and text.
// The focus itself is the stage's (Stage::focus(), which the frame pump
// sends typed and composed text to). Installed on the program's stage, the
// manager hands every key of the native stage to the focused input and
// keeps it from the native stage's later listeners (so desktop shortcuts do
// not fire while a text input has the focus; shortcut code that listens
// earlier asks hasTextFocus()), moves the focus with Tab (Shift+Tab back)
// in display-tree order, and takes it away when a touch begins outside the
// focused input. The back key gives the focus up and is kept from quitting
// the program. Ctrl+V pastes from the clipboard reader the shell hands in.

#include <functional>
#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"
#include "platform/display/NativeStage.h"
#include "platform/display/Stage.h"

namespace platform::ui {

class TextInput;

class FocusManager : public std::enable_shared_from_this<FocusManager> {
 public:
  // The manager of the current program.
  static FocusManager& instance();

  // Starts routing keys of `nativeStage` and touches of `stage`.
  void install(const std::shared_ptr<display::Stage>& stage, display::NativeStage& nativeStage);
  // Stops routing (the native stage must still exist). A manager that goes
  // with its context leaves listeners that do nothing.
  void uninstall();

  // Where Ctrl+V in a text input reads the text to paste (the shell hands
  // in the system clipboard); empty: pasting does nothing.
  using ClipboardReader = std::function<std::string()>;
  void setClipboardReader(ClipboardReader reader) { clipboard_ = std::move(reader); }
  std::string readClipboard() const { return clipboard_ ? clipboard_() : std::string(); }

  // True when a text input of the installed stage has the focus.
  bool hasTextFocus() const;
  // The focused text input of `stage`, or null.
  static std::shared_ptr<TextInput> focusOf(const display::Stage& stage);
  // Gives `input` the focus of `stage` (null clears it); the input that had
  // it hears "focusOut" first, then the new one "focusIn".
  static void setFocus(display::Stage& stage, const std::shared_ptr<TextInput>& input);
  // Moves the focus to the next (or previous) focusable input on `stage`,
  // in tree order, wrapping around; false when there is none.
  static bool moveFocus(display::Stage& stage, bool backward = false);

 private:
  void onKey(display::Event& e);

  ClipboardReader clipboard_;
  std::weak_ptr<display::Stage> stage_;
  display::NativeStage* nativeStage_ = nullptr;
  display::EventDispatcher::ListenerId keyDown_ = 0, keyUp_ = 0, touch_ = 0;
};

}  // namespace platform::ui
