#pragma once
// ForceAnalysisDraw: the force-analysis overlay. The frame loop empties it
// every frame and hands it each force of the analysed bodies: it draws an
// arrow from the body (vector × 0.05 units per impulse unit, at most 400
// units) with a label "name：value N" (impulse × 0.294 / 1000 N). It also
// outlines the selected bodies and offers the vector surface that the
// frame loop's draw callbacks draw on. Arrows are vector shapes in the six
// colour grades (white to red); the tools' overlay gives them pictures.

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Canvas.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/phys/Vec2.h"

namespace platform::phys {
class Body;
}

namespace mech {

class ForceAnalysisDraw : public platform::display::Sprite {
 public:
  // Label kinds: a support force "F1", "F2" … (numbered per frame), the
  // weight "g", friction "f", thrust "T".
  enum LabelKind { kContact = 0, kWeight = 1, kFriction = 2, kThrust = 3 };
  static constexpr double MAX_FORCE = 400;     // the longest arrow, units
  static constexpr double kArrowScale = 0.05;  // units of arrow per impulse unit

  // One arrow drawn since the last clear().
  struct Arrow {
    const platform::phys::Body* body;
    platform::phys::Vec2 force;  // impulse per step, as handed over
    platform::phys::Vec2 start, end;
    double newtons;
    int kind;
    int grade;  // 1 (drawn to scale, white) to 6 (shortened most, red)
    std::string label;
  };

  static std::shared_ptr<ForceAnalysisDraw> create();

  // Labels back to the pool (hidden), the running number to 0, arrows removed. The
  // vector surface is left as it is.
  void clear();
  // An arrow for `force` from the body's position, or from `start`.
  void drawSimpleForce(const platform::phys::Body& body, platform::phys::Vec2 force, int kind = kContact);
  void drawForce(const platform::phys::Body& body, platform::phys::Vec2 start, platform::phys::Vec2 force,
                 int kind = kContact);
  // Outlines in white the dynamic bodies of the list that have a view;
  // redraws only when the list changed.
  void drawBorder(const std::vector<std::shared_ptr<platform::phys::Body>>& bodyList);

  // The vector surface handed to the draw callbacks.
  platform::display::Graphics& graphics() { return graphics_->graphics(); }
  const std::vector<Arrow>& arrows() const { return arrows_; }

  // "F1：1.5N", "g：1N", "F：2.00e+4N": the label of a force of `newtons`.
  static std::string labelText(int kind, int number, double newtons);
  // The colour grade of an arrow shortened by s (1: not shortened).
  static int gradeFor(double s);
  std::string className() const override { return "ForceAnalysisDraw"; }

 protected:
  ForceAnalysisDraw() = default;

 private:
  void build();

  std::shared_ptr<platform::display::Sprite> labelBox_;
  std::shared_ptr<platform::display::Canvas> graphics_, borders_, arrowBatch_;
  // Every label made so far, in the label box; the first labelsUsed_ show this frame.
  std::vector<std::shared_ptr<platform::display::TextField>> labels_;
  int labelsUsed_ = 0;
  std::vector<Arrow> arrows_;
  int contactNumber_ = 0;
  std::vector<std::weak_ptr<platform::phys::Body>> outlined_;
  bool outlinedOnce_ = false;
};

}  // namespace mech
