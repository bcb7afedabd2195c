#pragma once
// DebugDrawView: the world's debug drawing (shapes, body detail, joints and
// arbiters, in the adapter's colours) as a display object over the stage.
// The world redraws it after each step while it is on a display list.

#include <memory>

#include "platform/display/Canvas.h"
#include "platform/phys/DebugDrawSink.h"

namespace platform::phys {
class World;
}

namespace mech {

class DebugDrawView : public platform::display::Canvas, public platform::phys::DebugDrawSink {
 public:
  static std::shared_ptr<DebugDrawView> create() {
    return std::shared_ptr<DebugDrawView>(new DebugDrawView());
  }

  // Clears and draws the world with every option on.
  void redraw(const platform::phys::World& world);

  void drawCircle(platform::phys::Vec2 center, double radius, std::uint32_t colour) override;
  void drawPolygon(const std::vector<platform::phys::Vec2>& vertices, std::uint32_t colour) override;
  void drawSegment(platform::phys::Vec2 a, platform::phys::Vec2 b, std::uint32_t colour) override;
  void drawPoint(platform::phys::Vec2 p, std::uint32_t colour) override;
  std::string className() const override { return "DebugDrawView"; }

 private:
  DebugDrawView() { setTouchable(false); }
};

}  // namespace mech
