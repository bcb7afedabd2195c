#pragma once
// MechaSetLabel: the link row of the world settings panel: an underlined
// text; a touch that ends on it (within 30 units of where it began) runs
// `onClick`.

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace platform::ui {
class Label;
}

namespace mech {

class MechaSetLabel : public platform::display::Sprite {
 public:
  static std::shared_ptr<MechaSetLabel> create(const std::string& info);
  std::function<void()> onClick;
  const std::shared_ptr<platform::ui::Label>& label() const { return label_; }

 private:
  MechaSetLabel() = default;
  void build(const std::string& info);
  std::shared_ptr<platform::ui::Label> label_;
};

}  // namespace mech
