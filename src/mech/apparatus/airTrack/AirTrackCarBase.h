#pragma once
// AirTrackCarBase: a glider of the air track, a box that cannot turn, of
// 40 g and the track's frictionless, fully elastic material when new. Its
// kind decides where it carries couplers: two gliders whose facing ends
// both carry one stick together when they meet (see AirTrack). `allCar` is
// its coupled group, shared by all members, the glider alone at first.
// The record keeps the mass and material a user set in the popup
// (`carMass`, optional: 40 when absent). Units: px, g, px/s.

#include <memory>
#include <vector>

#include "mech/body/Box.h"
#include "platform/display/Image.h"

namespace mech {

class AirTrackCarBase : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.airTrack::AirTrackCarBase";
  static constexpr const char* kAtlas = "AirTrackCar";
  static constexpr double kMass = 40, kHeight = 75;
  // Masses a record may carry (g).
  static constexpr double kMinMass = 1, kMaxMass = 100000;
  using Group = std::shared_ptr<std::vector<std::weak_ptr<AirTrackCarBase>>>;

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "AirTrackCarBase"; }
  std::string getPropertySetClassName() const override;

  void init() override;
  void destory() override;
  Value getData() override;
  void setData(const Value& record) override;

  int carType() const { return carType_; }
  // A coupler on its left end / right end.
  bool couplesLeft() const { return carType_ == 1 || carType_ == 4; }
  bool couplesRight() const { return carType_ == 1 || carType_ == 3; }
  Group allCar;
  // The members of its group that still exist, itself included.
  std::vector<std::shared_ptr<AirTrackCarBase>> group() const;
  // The frictionless material of the track: 1, 0, 0, 7.8, 0.
  static platform::phys::Material trackMaterial();

 protected:
  AirTrackCarBase(int carType, double width, double pictureShift);

 private:
  int carType_;
  double mass_ = kMass;
  bool keepMaterial_ = false;
  std::shared_ptr<platform::display::Image> car_;
};

}  // namespace mech
