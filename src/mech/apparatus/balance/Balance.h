#pragma once
// Balance: the school beam balance: a fixed stand, a beam pinned at its
// middle, two pans standing level on posts at the beam's ends and held to
// the stand by soft springs, a rider on the beam's scale and a balancing
// nut at each end. The rider and the nuts are shapes of the beam's body:
// sliding one moves the beam's centre of mass, and its gravitational mass
// (fixed at 46.5 g) pulls there, so the beam turns as with a load. The
// balance shows no number: the rider's place is read off the scale drawn
// on the beam, 0 to 5 g (BalanceReading). A new balance puts the rider on
// 0 g and the nuts at random places; the record keeps them (`_youbiaox`,
// `_youbiaoy`, `_luomu0x`, `_luomu2x`), not the tilt. While the user drags
// the balance, what lies on its pans is welded to the stand.
//
// Balance coordinates: origin at the stand's centre, y down, px.

#include <cstdint>
#include <memory>
#include <vector>

#include "mech/base/MechanicsBase.h"

namespace platform::display {
class MovieClip;
class Sprite;
}  // namespace platform::display
namespace platform::phys {
class Constraint;
class WeldJoint;
}  // namespace platform::phys

namespace mech {

class Balance : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Balance";
  static constexpr const char* kAtlas = "Balance";
  static constexpr const char* kPopup = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  // The nuts' ranges along the beam (px from its pivot).
  static constexpr double kRightNutMin = 300, kRightNutMax = 360, kLeftNutMin = -360, kLeftNutMax = -300;
  static std::shared_ptr<Balance> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Balance"; }
  std::string getPropertySetClassName() const override { return kPopup; }

  // The beam and the two pans (no view of their own).
  const std::shared_ptr<platform::phys::Body>& gangBody() const { return _gangBody; }
  const std::shared_ptr<platform::phys::Body>& leftPan() const { return _lbody; }
  const std::shared_ptr<platform::phys::Body>& rightPan() const { return _rbody; }
  // The beam's tilt (rad, clockwise positive: right pan down).
  double tilt() const;

  // The rider's and the nuts' places along the beam (px); setting clamps
  // to the range and moves the shape (and the lever-arm block with a nut).
  double riderX() const { return _youbiaoX; }
  void setRiderX(double x);
  double rightNutX() const { return _luomuX; }
  void setRightNutX(double x);
  double leftNutX() const { return _luomu2X; }
  void setLeftNutX(double x);
  // The grams the rider's place stands for, as the scale shows them.
  double riderGrams() const;
  // The rider's place that stands for `grams`.
  double riderXFor(double grams) const;

  void init() override;
  void update() override;
  void destory() override;
  Value getData() override;
  // The base restore (built again with random places), then the saved
  // places, clamped to their ranges; a value that is not a number keeps
  // the random place.
  void setData(const Value& record) override;

 protected:
  Balance();
  void createShape() override;
  // The stand's shapes in the balance's own layer.
  void createFilter() override;

 private:
  void buildParts();
  void onPieceTouch(platform::display::Event& event);
  void onPanTouch(platform::display::Event& event);
  void releasePans();
  void placeBlock();
  double shapesMass() const;

  std::shared_ptr<platform::display::Sprite> _zhen, _youbiao, _luomu, _luomu2, _left, _right;
  std::shared_ptr<platform::display::MovieClip> clipRight_, clipLeft_;
  std::shared_ptr<platform::phys::Body> _gangBody, _lbody, _rbody;
  std::shared_ptr<platform::phys::Shape> _youbiaoShape, _luomuShape, _luomuShapel, _luomuShape2;
  std::vector<std::shared_ptr<platform::phys::Constraint>> _bodyJoints;
  std::vector<std::shared_ptr<platform::phys::WeldJoint>> jarr;
  double _youbiaoX = 0, _youbiaoY = 55, _luomuX = 300, _luomu2X = -300, blockX_ = 0;
  double riderW_ = 30, nutW_ = 7, nutH_ = 21;
  enum class Moving { None, Rider, RightNut, LeftNut } moving_ = Moving::None;
  std::uint64_t pieceListener_ = 0, panListener_ = 0;
};

}  // namespace mech
