#pragma once
// STrotateBtn: one direction button of the rotation row: a normal and a
// selected picture centred on an inner holder (`con`, which the row turns by
// quarter turns) over a transparent square touch area. A touch that ends on
// it flips `selected` and sends "change" on the button; writing `selected`
// from code only swaps the pictures.

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace mech {

class STrotateBtn : public platform::display::Sprite {
 public:
  // The atlas of the built-in pictures and their names.
  static constexpr const char* kAtlas = "STrotateBtn";
  static constexpr const char* kUp = "strotate_up";
  static constexpr const char* kSelected = "strotate_sel";

  // upName, downName: pictures of the main atlas; absent: the built-in ones.
  static std::shared_ptr<STrotateBtn> create(const std::optional<std::string>& upName = std::nullopt,
                                             const std::optional<std::string>& downName = std::nullopt);

  bool selected() const { return _selected; }
  void setSelected(bool on);
  int id() const { return _id; }
  void setId(int id) { _id = id; }

  std::shared_ptr<platform::display::Sprite> con;
  const std::shared_ptr<platform::display::Image>& upImage() const { return up; }
  const std::shared_ptr<platform::display::Image>& downImage() const { return down; }

  std::string className() const override { return "STrotateBtn"; }

 protected:
  STrotateBtn() = default;
  void build(const std::optional<std::string>& upName, const std::optional<std::string>& downName);

 private:
  std::shared_ptr<platform::display::Image> up, down;
  bool _selected = false;
  int _id = 0;
};

}  // namespace mech
