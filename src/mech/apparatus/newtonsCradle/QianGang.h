#pragma once
// QianGang: the cradle's front crossbar, a picture body welded to the frame.
// It is as large as its picture, cannot be pulled or moved by the tools and
// takes no touches, so a touch on the balls behind it reaches the balls.

#include <memory>

#include "mech/body/Box.h"
#include "platform/display/Image.h"

namespace mech {

class QianGang : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::QianGang";

  // skin: the picture, centred on the body (may be null: a 10 × 10 box).
  static std::shared_ptr<QianGang> create(const std::shared_ptr<platform::display::Image>& skin);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "QianGang"; }

 protected:
  explicit QianGang(const std::shared_ptr<platform::display::Image>& skin, double w, double h);
};

}  // namespace mech
