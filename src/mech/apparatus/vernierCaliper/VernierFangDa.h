#pragma once
// VernierFangDa: the caliper's magnified scale, shown above the sliding jaw
// while the caliper is locked: a stretch of the main scale around the
// reading and the vernier below it with its zero at the reading (the layout
// is VernierScaleLayout's). Ticks are stamped into one batch per tick
// picture; each draw replaces the whole previous drawing.

#include <memory>
#include <string>

#include "mech/apparatus/vernierCaliper/VernierScaleLayout.h"
#include "physics/base/BaseSprite.h"
#include "platform/display/QuadBatch.h"

namespace mech {

class VernierFangDa : public physics::BaseSprite {
 public:
  static constexpr const char* kAtlas = "vernierCaliper";
  // Tick stamps when the atlas lacks their pictures (px).
  static constexpr double kTickWidth = 2, kShortHeight = 14, kMediumHeight = 22, kLongHeight = 30;
  // The background's size when the atlas lacks it.
  static constexpr double kWidth = 470, kHeight = 200;

  static std::shared_ptr<VernierFangDa> create();
  std::string className() const override { return "VernierFangDa"; }

  // pertype 1, 2, 3: 10, 20, 50 divisions; str: the reading without "mm".
  void draw(unsigned pertype, const std::string& str);

  // What the last draw showed, for tests and the automation.
  const VernierScaleLayout::Drawing& drawing() const { return _drawing; }

 protected:
  VernierFangDa();

 private:
  struct Stamp {
    std::shared_ptr<platform::display::Texture> texture;
    double width = kTickWidth, height = 0;
    std::shared_ptr<platform::display::QuadBatch> batch;
  };
  Stamp& stamp(VernierScaleLayout::Tick tick);
  void addLabel(const std::string& text, double x, double y, bool below);

  Stamp _short, _medium, _long;
  std::shared_ptr<platform::display::Sprite> _labels;
  VernierScaleLayout::Drawing _drawing;
};

}  // namespace mech
