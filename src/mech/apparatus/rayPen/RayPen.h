#pragma once
// RayPen: the light-ray pen, a laser pointer that stands where the user
// leaves it (kinematic body, sensor shape: nothing moves or meets it). Every
// frame, also while paused, it traces its beam from the tip along its axis
// (local x) through the world (RayTrace) and draws it in its own frame: red,
// and green from the first refracted segment on. Aimed with the rotate tool.
// Saved as the base record.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "mech/base/IRayPen.h"
#include "mech/body/Box.h"
#include "mech/apparatus/rayPen/RayTrace.h"
#include "platform/display/Canvas.h"

namespace mech {

class RayPen : public Box, public IRayPen {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::RayPen";
  static constexpr const char* kAtlas = "redPen";
  static constexpr double kWidth = 250, kHeight = 40;  // the picture, px; shorter than twice the tip
  static constexpr double kTipX = 130;                 // the tip, ahead of the centre on the axis
  static constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00;

  static std::shared_ptr<RayPen> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "RayPen"; }

  // The base build, then the kinematic body, the sensor shape and the beam
  // layer above the picture.
  void init() override;
  // On top of the bench, then the beam traced and drawn anew.
  void update() override;

  // The segments of the last trace, in world px.
  const std::vector<RayTrace::Segment>& beam() const { return beam_; }
  // IRayPen: the last segment's end, none without segments.
  std::optional<platform::phys::Vec2> beamEnd() const override;
  const std::shared_ptr<platform::display::Canvas>& beamLayer() const { return layer_; }
  // The world as the beam sees it: bodies under a point, the closest hit.
  RayTrace::Scene scene() const;

 protected:
  RayPen();

 private:
  void drawBeam();

  std::shared_ptr<platform::display::Canvas> layer_;
  std::vector<RayTrace::Segment> beam_;
};

}  // namespace mech
