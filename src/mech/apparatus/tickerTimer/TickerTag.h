#pragma once
// TickerTag: a small paper tag standing on a dot of an opened tape, with a
// short note the user types (the input takes the focus when the tag is
// shown) or, read-only, a reading of the running scale. Its pivot is its bottom centre; hanging, the picture is
// flipped under the point (the running scale's readings); raised, it stands
// 50 units higher on a white stalk so that neighbours do not overlap.

#include <memory>
#include <string>

#include "physics/base/BaseSprite.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/ui/TextInput.h"

namespace mech {

class TickerTag : public physics::BaseSprite {
 public:
  static constexpr double kWidth = 92, kHeight = 40;
  static std::shared_ptr<TickerTag> create();
  std::string className() const override { return "TickerTag"; }

  // Read-only form showing `text`.
  void setLabel(const std::string& text);
  const std::string& label() const { return input_->text(); }
  // The note as typed (editable form), and setting it back (a restored tag).
  const std::string& text() const { return input_->text(); }
  void setText(const std::string& text) { input_->setText(text); }
  // Hanging form: the picture under the point, the text at y 10.
  void switchView();
  // Raised on its stalk.
  void lineHei();
  bool isHeight = false;
  double tagWidth() const { return kWidth; }

 protected:
  TickerTag();

 private:
  std::shared_ptr<platform::display::Image> pic_;
  std::shared_ptr<platform::ui::TextInput> input_;
  std::shared_ptr<platform::display::Canvas> stalk_;
};

}  // namespace mech
