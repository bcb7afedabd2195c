#pragma once
// CavendishBalance: the torsion balance read by an optical lever. A frame
// carries a torsion beam with a mirror; a steel ball let go within 50 px of
// one of the two marks beside the beam snaps there with a pivot, and each
// snapped ball turns the mirror by 0.01 rad (clockwise). A fixed light pen
// shines on the mirror and the reflected beam ends on an upright ruler, so
// each ball moves the spot about 8 px down the ruler (CavendishReading).
// The balls, the mirror, the pen with its beam and the ruler are parts in
// the balance's shell; nothing of the balance's state is saved.
//
// Balance coordinates: origin at the stand's centre, y down, px.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "mech/base/MechanicsBase.h"
#include "platform/phys/geom/Vec2.h"

namespace platform::display {
class Canvas;
class MovieClip;
class Sprite;
}  // namespace platform::display
namespace platform::phys {
class PivotJoint;
class WeldJoint;
}  // namespace platform::phys

namespace mech {

class Box;
class SmallBall;

class CavendishBalance : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::CavendishBalance";
  static constexpr const char* kAtlas = "CavendishBalance";
  static constexpr const char* kPopup = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  // The pen's tip stands this far along its axis from its centre (px).
  static constexpr double kPenReach = 130;
  static std::shared_ptr<CavendishBalance> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "CavendishBalance"; }
  std::string getPropertySetClassName() const override { return kPopup; }

  const std::shared_ptr<SmallBall>& ball(int k) const { return k == 0 ? ball1_ : ball2_; }
  const std::shared_ptr<Box>& mirror() const { return mirror_; }
  // The ruler (made by name, IRuler); null when the registry has none.
  const std::shared_ptr<MechanicsBase>& ruler() const { return ruler_; }
  // Balls snapped onto the marks, 0..2.
  int count() const { return count_; }
  // Whether mark k (0, 1) holds a ball.
  bool markHeld(int k) const { return bool(marks_[k]); }
  // The frame the beam and the lower clip show (the count), -1 without clips.
  int beamFrame() const;
  // The mirror's turn relative to the frame (rad, clockwise positive).
  double mirrorTurn() const;
  // The beam's end on the ruler, px along the ruler's axis from its centre
  // (downward positive while it stands upright); empty when it misses.
  std::optional<double> spot() const;

  void init() override;
  void update() override;
  void destory() override;

 protected:
  CavendishBalance();
  void createShape() override;

 private:
  using Vec2 = platform::phys::geom::Vec2;
  void buildPictures();
  void buildParts();
  void onBallTouch(platform::display::Event& event, const std::shared_ptr<SmallBall>& ball);
  void onBeamTouch(platform::display::Event& event);
  void showCount();
  void drawBeam();
  struct Ray {
    Vec2 from, dir;
  };
  Ray penRay() const;

  std::shared_ptr<platform::display::MovieClip> ban_, gun_;
  std::shared_ptr<platform::display::DisplayObject> banFace_;
  std::shared_ptr<SmallBall> ball1_, ball2_;
  std::shared_ptr<Box> mirror_;
  std::shared_ptr<MechanicsBase> ruler_;
  std::shared_ptr<platform::display::Sprite> pen_;
  std::shared_ptr<platform::display::Canvas> beam_;
  std::array<std::shared_ptr<platform::phys::PivotJoint>, 2> marks_;
  std::shared_ptr<platform::phys::WeldJoint> weld_;
  int count_ = 0;
  std::optional<Vec2> grip_;
  std::uint64_t ball1Listener_ = 0, ball2Listener_ = 0, beamListener_ = 0;
};

}  // namespace mech
