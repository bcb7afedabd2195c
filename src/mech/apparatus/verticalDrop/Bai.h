#pragma once
// Bai: an upright bar of the hammer-and-plate apparatus (the plate, the
// hammer): its picture with its left edge at `xOffset`, centred vertically,
// on a dynamic box body 15 wide and as high as the picture plus
// `heightChange` (px). It has no popup of its own.

#include <memory>
#include <string>

#include "mech/body/Box.h"
#include "platform/display/Image.h"

namespace mech {

class Bai : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.verticalDrop::Bai";
  static constexpr double kWidth = 15;
  static std::shared_ptr<Bai> create(const std::string& atlas, const std::string& picture, double xOffset,
                                     double heightChange = 0);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Bai"; }
  void destory() override;

  // The picture's height (px).
  double pictureHeight() const { return pic_ ? pic_->height() : 0; }

 protected:
  Bai(const std::shared_ptr<platform::display::Image>& picture, double xOffset, double heightChange);

 private:
  std::shared_ptr<platform::display::Image> pic_;
};

}  // namespace mech
