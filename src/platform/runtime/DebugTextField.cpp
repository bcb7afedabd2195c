/*
 * Adds to the stored text and logs just the added piece.
 */
#include "platform/runtime/DebugTextField.h"

#include "platform/core/Log.h"

namespace platform::runtime {

void DebugTextField::appendText(const std::string& text) {
  text_ += text;
  core::log::write("debug text: " + text);
}

}  // namespace platform::runtime
