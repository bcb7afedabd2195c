#pragma once
// CurvedTrack: an S-shaped tube standing on the bench for curvilinear
// motion: a ball put into one open end runs between its two walls and
// leaves the other end along the tube. The frame covering the whole tube is
// a kinematic sensor that only serves to be touched; the two walls
// (TrackWall), welded to it, are what the ball hits. Track coordinates:
// origin at the centre of the picture, y down, units. The record is the
// base's: every build makes the walls anew.

#include <memory>

#include "interfaces/ISensor.h"
#include "mech/base/MechanicsBase.h"
#include "platform/display/Image.h"

namespace mech {

class TrackWall;

class CurvedTrack : public MechanicsBase, public interfaces::ISensor {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::CurvedTrack";
  static constexpr const char* kAtlas = "curved_track";
  static std::shared_ptr<CurvedTrack> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "CurvedTrack"; }
  std::string getPropertySetClassName() const override;

  void init() override;
  void destory() override;
  bool sensorEnabled() const override;
  void setSensorEnabled(bool on) override;

  const std::shared_ptr<TrackWall>& top() const { return top_; }
  const std::shared_ptr<TrackWall>& bottom() const { return bottom_; }
  // The outlines of the frame and of the two walls, in track coordinates.
  static const std::vector<platform::phys::Vec2>& framePoints();
  static const std::vector<platform::phys::Vec2>& topPoints();
  static const std::vector<platform::phys::Vec2>& bottomPoints();

 protected:
  CurvedTrack();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }
  bool isSensorItem() const override { return true; }

 private:
  std::shared_ptr<platform::display::Image> gd_;
  std::shared_ptr<TrackWall> top_, bottom_;
};

}  // namespace mech
