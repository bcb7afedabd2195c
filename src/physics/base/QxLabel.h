#pragma once
// QxLabel: a label drawn with a bitmap font: the font given, else the
// registered "SYSTEM_FONT". Its text renderer takes the label's format
// object, so the setters below restyle the label in place.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/ui/Label.h"

namespace physics {

class QxLabel : public platform::ui::Label {
 public:
  // `font`: the name of a registered bitmap font ("" for "SYSTEM_FONT").
  static std::shared_ptr<QxLabel> create(const std::string& font = {});

  void setFont(const std::string& name) { textFormat()->setFont(name); }
  void setLetterSpacing(double units) { textFormat()->setLetterSpacing(units); }
  // 0xRRGGBB.
  void setColor(std::uint32_t rgb) { textFormat()->setColor(rgb); }
  void setSize(unsigned size) { textFormat()->setSize(size); }
  // "left", "center" or "right".
  void setAlign(const std::string& align) { textFormat()->setAlign(align); }

  // A value of the caller's (the property panel's value stepper keeps the
  // item's value here), and further named values it attaches.
  platform::core::Value data;
  platform::core::Value attached = platform::core::Value::object();

  std::string className() const override { return "QxLabel"; }

 protected:
  using Label::Label;
};

}  // namespace physics
