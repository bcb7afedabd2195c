#pragma once
// TextInputEvent: text typed into the focused object ("textInput", the
// committed UTF-8 text) or the IME's composition so far ("textComposition",
// with the selected part of it as a byte range).

#include "platform/display/Event.h"

namespace platform::display {

class TextInputEvent : public Event {
 public:
  static constexpr const char* TEXT_INPUT = "textInput";
  static constexpr const char* TEXT_COMPOSITION = "textComposition";

  TextInputEvent(std::string type, std::string text, int selectionStart = 0, int selectionLength = 0)
      : Event(std::move(type), true),
        text_(std::move(text)),
        selectionStart_(selectionStart),
        selectionLength_(selectionLength) {}
  const std::string& text() const { return text_; }
  int selectionStart() const { return selectionStart_; }
  int selectionLength() const { return selectionLength_; }

 private:
  std::string text_;
  int selectionStart_, selectionLength_;
};

}  // namespace platform::display
