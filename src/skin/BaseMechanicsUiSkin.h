#pragma once
// BaseMechanicsUiSkin: the base of every skin-parameter class. A derived
// class is a plain record of public fields with defaults; it lists them in
// fields() so that setField() can fill them by name from the skin file.

#include <string>
#include <string_view>
#include <vector>

#include "skin/IComponentSkin.h"
#include "skin/SkinField.h"

namespace skin {

class BaseMechanicsUiSkin : public IComponentSkin {
 public:
  // The qualified class name the skin file's `ui` attribute gives.
  virtual std::string qualifiedClassName() const = 0;
  // The fields in declaration order.
  virtual std::vector<SkinField> fields() = 0;

  // Puts `text` into the field named `attribute`, converted to its type:
  // text unchanged; Number and int from decimal or "0x" hexadecimal text
  // (an int drops the fraction and wraps as a 32-bit int does). False, and
  // nothing changed, when the class has no such field.
  bool setField(std::string_view attribute, const std::string& text);
};

}  // namespace skin
