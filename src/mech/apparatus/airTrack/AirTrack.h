#pragma once
// AirTrack: the air track of the collision experiments, a long rail that
// stands fixed on the bench and carries gliders (AirTrackCarBase). While
// its pump runs the gliders slide without friction; they leave the bumpers
// at both ends at the speed they came, couple where their facing ends carry
// couplers, and the two photogates above the rail show the horizontal speed
// (units/s, one decimal) of whatever passes through them. The pump switch
// turns friction (0.1), the steam and the hum off and on again.
//
// Track coordinates: origin at the apparatus position, y down, units; the
// running surface at y -68.6. The record is the base's: a restored track
// has its pump on and both gates at "0".

#include <memory>

#include "mech/base/MechanicsBase.h"
#include "physics/media/QXSound.h"
#include "platform/display/Image.h"
#include "platform/display/ParticleSystem.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/phys/CbType.h"

namespace platform::runtime {
class SoundChannel;
}
namespace platform::phys {
class PreListener;
class InteractionListener;
}  // namespace platform::phys

namespace mech {

class AirTrackCarBase;

class AirTrack : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::AirTrack";
  static constexpr const char* kAtlas = "airTrack";
  static constexpr double kHalfWidth = 605.95, kHeightOut = 185.95, kSurface = -68.6;
  // Friction of rail and gliders with the pump off; static friction of the rail then.
  static constexpr double kPumpOffFriction = 0.1, kPumpOffStatic = 2;

  static std::shared_ptr<AirTrack> create();
  ~AirTrack() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "AirTrack"; }
  std::string getPropertySetClassName() const override;

  void init() override;
  void destory() override;

  // The pump switch, as a tap on it.
  void togglePump();
  bool pumpOn() const { return pumpOn_; }
  std::string leftText() const { return leftTxt_->text(); }
  std::string rightText() const { return rightTxt_->text(); }
  const std::shared_ptr<platform::phys::Body>& leftWall() const { return leftWall_; }
  const std::shared_ptr<platform::phys::Body>& rightWall() const { return rightWall_; }
  const std::shared_ptr<platform::phys::Body>& leftT() const { return leftT_; }
  const std::shared_ptr<platform::phys::Body>& rightT() const { return rightT_; }
  bool humming() const;
  // The steam blowing out of the rail while the pump runs.
  const std::shared_ptr<platform::display::ParticleSystem>& steam() const { return steam_; }
  // A dynamic box at a world point with the track's material, in the world.
  std::shared_ptr<platform::phys::Body> createBox(double x, double y, double width, double height);

 protected:
  AirTrack();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }

 private:
  void createWall();
  void couple(const std::shared_ptr<AirTrackCarBase>& a, const std::shared_ptr<AirTrackCarBase>& b);
  void startSound();
  void stopSound();

  std::shared_ptr<platform::display::Image> back_, leftpao_, rightpao_, kaiguan_, kaiguanBack_;
  std::shared_ptr<platform::display::TextField> leftTxt_, rightTxt_;
  std::shared_ptr<platform::display::Sprite> steamHolder_;
  std::shared_ptr<platform::display::ParticleSystem> steam_;
  std::shared_ptr<platform::phys::Body> leftWall_, rightWall_, leftT_, rightT_;
  platform::phys::CbTypePtr airTrackCbType_, airTrackCbType2_, bodyType_;
  std::shared_ptr<platform::phys::PreListener> bumper_, rail_;
  std::shared_ptr<platform::phys::InteractionListener> friction_, coupling_, gate_, gateBegin_;
  bool pumpOn_ = true, hasCreate = false;
  std::shared_ptr<physics::QXSound> sound_;
  std::shared_ptr<platform::runtime::SoundChannel> channel_;
  std::uint64_t switchListener_ = 0;
};

}  // namespace mech
