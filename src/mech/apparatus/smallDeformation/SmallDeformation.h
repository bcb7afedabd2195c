#pragma once
// SmallDeformation: the small-deformation set-up's desk. Two mirrors stand on
// it and a light-ray pen shines on them (the mirror unit,
// SmallDeformationBody, in a shell of its own); the beam ends on an upright
// ruler put on the bench beside it. Pressing the desk's front tilts the
// mirrors by 0.005 rad in opposite senses and the spot moves down the ruler
// (SmallDeformationReading); letting go brings it back. No body: the bench
// drags the desk by its shell and the unit follows it.
// Saved: the base record plus the ruler's place, `rulerX` and `rulerY`
// (world px); the unit and the ruler are built afresh, unpressed.
//
// Desk coordinates: origin at the picture's top-left corner, px.

#include <memory>
#include <optional>

#include "experimentalApparatus/EABase.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Rectangle.h"

namespace platform::display {
class DisplayObject;
class Sprite;
}  // namespace platform::display

namespace mech {

class MechanicsBase;
namespace smallDeformation {
class SmallDeformationBody;
}

class SmallDeformation : public experimentalApparatus::EABase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::SmallDeformation";
  static constexpr const char* kAtlas = "smallDeformation";
  // Where the ruler is put on the bench (stage px) and how it stands.
  static constexpr double kRulerX = 1400, kRulerY = 500;
  // The press area in desk coordinates.
  static constexpr platform::display::Rectangle kPressArea{425, 220, 400, 150};
  // The force arrow's y at rest and pressed; its slides take 1 s.
  static constexpr double kArrowY = 201.15, kArrowPressedY = 230, kArrowBackY = 201, kSlideSeconds = 1;

  static std::shared_ptr<SmallDeformation> create();
  ~SmallDeformation() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "SmallDeformation"; }

  // A tap on the tile puts the desk left of the middle, so that the ruler
  // stands clear of it, about 745 px right of mirror 1.
  std::optional<Point> footholdGlobalPoint() const override;

  Value getData() override;
  // Moves the ruler to the record's place (finite numbers, held on the
  // stage); a record without them leaves it where it stands.
  void setData(const Value& record) override;

  // The ruler (made by name, IRuler); null when the registry has none.
  const std::shared_ptr<MechanicsBase>& ruler() const { return ruler_; }
  const std::shared_ptr<smallDeformation::SmallDeformationBody>& unit() const { return unit_; }
  bool pressed() const { return pressed_; }
  // The force arrow "f" and the hint "zi".
  const std::shared_ptr<platform::display::DisplayObject>& arrow() const { return f_; }
  const std::shared_ptr<platform::display::Sprite>& hint() const { return zi_; }
  // A re-order of the shells is waiting for its zero-delay timer.
  bool reorderPending() const { return reorderTimer_ != 0; }

  // The end of the pen's beam on the ruler, px along the ruler's axis from
  // its centre (downward positive while it stands upright); empty when the
  // beam misses the ruler.
  std::optional<double> spot() const;

  // A touch on the desk at a desk point: began, or ended.
  void touchBegan(const Point& local);
  void touchEnded();

 protected:
  SmallDeformation();
  void added(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  void build();
  void slideArrow(double y);
  void reorderSoon();
  void reorder();
  void cancelReorder();

  std::shared_ptr<platform::display::DisplayObject> desk_, f_, pressArea_;
  std::shared_ptr<platform::display::Sprite> zi_;
  std::shared_ptr<MechanicsBase> ruler_;
  std::shared_ptr<smallDeformation::SmallDeformationBody> unit_;
  bool pressed_ = false, started_ = false;
  platform::core::TimerQueue::Id reorderTimer_ = 0;
  platform::display::EventDispatcher::ListenerId touchListener_ = 0;
};

}  // namespace mech
