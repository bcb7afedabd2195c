#pragma once
// GouSBottom: The hook spring's bottom hook: steel, as large as its picture, joined
// 6 px above the picture's bottom, taking every kind of hook. It carries the
// level line by which a student reads the spring's extension off a ruler: a
// white dashed line 600 px long, 25 px below the hook's origin, hidden until
// the spring's popup switches it on.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace platform::display {
class Canvas;
}

namespace mech {

class GouSBottom : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.gouSpring::GouSBottom";
  // The level line (px, in the hook's frame): half its length, its depth
  // below the origin, its dashes and gaps.
  static constexpr double kLineHalf = 300, kLineY = 25, kDash = 5, kGap = 5, kLineThickness = 2;
  static constexpr unsigned kLineColour = 0xFFFFFF;
  static std::shared_ptr<GouSBottom> create(std::shared_ptr<platform::display::DisplayObject> skin = nullptr);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "GouSBottom"; }

  // Shows or hides the level line.
  void showLine(bool visible);
  // The level line (a child of the hook).
  const std::shared_ptr<platform::display::Canvas>& line() const { return _line; }

 protected:
  explicit GouSBottom(std::shared_ptr<platform::display::DisplayObject> skin);

 private:
  std::shared_ptr<platform::display::Canvas> _line;
};

}  // namespace mech
