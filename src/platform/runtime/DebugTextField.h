#pragma once
// DebugTextField: the native text field on top of the screen where the
// uncaught-error logger collects its messages; it is shown only in a
// debugging build. Here its text goes to the log as it grows.

#include <string>

namespace platform::runtime {

class DebugTextField {
 public:
  // Appends without a separator; the appended text is logged.
  void appendText(const std::string& text);
  const std::string& text() const { return text_; }
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  // Width and height in native pixels.
  int width = 200;
  int height = 200;

 private:
  std::string text_;
  bool visible_ = false;
};

}  // namespace platform::runtime
