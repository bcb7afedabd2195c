#pragma once
// RayTrace: the light-ray pen's beam as a pure model. From the tip it casts
// a ray, reflects it off mirror bodies and bends it by Snell's law where a
// body admits it, depth first (the reflected branch before the refracted one
// at every hit), within a budget of kBudget segments a chain after the first.
// The scene is given as two queries, so a test can run it on any world.
// Units are stage px; directions need not be unit length.

#include <functional>
#include <optional>
#include <vector>

#include "platform/phys/Vec2.h"

namespace mech {

class RayTrace {
 public:
  using Vec2 = platform::phys::Vec2;
  // What the beam knows of a body: its apparatus's optical flags, or none for
  // a bare engine body (index 1, admits and does not stop the beam).
  struct Optics {
    bool reflects = false;  // canFanshe
    bool admits = false;    // canZheshe
    double index = 3;       // zheshelv
  };
  using Medium = std::optional<Optics>;
  struct Hit {
    Vec2 point;
    Vec2 normal;  // unit, pointing back to the side the ray comes from
    Medium body;  // the body hit
  };
  struct Scene {
    // The bodies whose shapes contain the point.
    std::function<std::vector<Medium>(Vec2)> bodiesUnder;
    // The closest hit along the ray; with `inner`, a shape the ray starts in
    // reports where the ray leaves it.
    std::function<std::optional<Hit>(Vec2 origin, Vec2 direction, bool inner)> cast;
    double width = 0, height = 0;  // the stage rectangle; probes outside end a branch
  };
  struct Segment {
    Vec2 from, to;
    bool green = false;  // drawn after a refracted segment in the same trace
  };

  static constexpr int kBudget = 10;
  static constexpr double kReflectProbe = 10;  // px behind the surface
  static constexpr double kRefractProbe = 5;

  // The segments of one trace from `tip` along `axis`; empty when the tip
  // lies in a body that is not a mirror or the first ray hits nothing.
  static std::vector<Segment> trace(const Scene& scene, Vec2 tip, Vec2 axis);

  // d mirrored in the surface of unit normal n; keeps |d|.
  static Vec2 reflect(Vec2 d, Vec2 n);
  // The unit direction of d after crossing a surface of unit normal n from
  // index n1 into n2 (Snell's law), or none past the critical angle.
  static std::optional<Vec2> refract(Vec2 d, Vec2 n, double n1, double n2);

 private:
  explicit RayTrace(const Scene& scene) : scene_(scene) {}
  void fanshe(Vec2 d, const Hit& hit, bool inner);
  void zheshe(Vec2 d, const Hit& hit, bool inner, double n1);
  bool onStage(Vec2 p) const;
  void draw(Vec2 from, Vec2 to) { out_.push_back({from, to, green_}); }

  const Scene& scene_;
  std::vector<Segment> out_;
  int alphaNum_ = kBudget;
  bool green_ = false;
};

}  // namespace mech
