#pragma once
// VTickerTimer: the ticker timer of the free-fall experiment. It stands
// fixed on the bench with a paper tape hanging through it; a weight hung on
// the tape's lower hook falls when the timer is switched on and pulls the
// tape down past the carbon disc, which stamps one dot per world step
// (0.02 s of experiment time) while the world runs. Once the tape's upper
// end has passed the disc the run is over; pulling the tape off tears it
// into a vertical paper tape (VpaperTicker) that reads like the horizontal
// one, here the acceleration of free fall.
//
// Timer coordinates: origin at the body's origin, y down, units; the disc
// stands at kDisc. The record adds `on` (switched on) and `paperHockId`,
// the tape hook's id, so a load hung on it hangs again when the timer is
// restored; `dots` [{x, y}] are the tape's dots (tape coordinates), stamped
// again on the restored tape. Parts (tape, hook, disc, the
// cover picture) live in its shell.

#include <memory>

#include "interfaces/ISensor.h"
#include "mech/base/MechanicsBase.h"
#include "physics/media/QXSound.h"
#include "platform/display/Image.h"

namespace platform::runtime {
class SoundChannel;
}

namespace mech {

class VNeiPaper;
class TickerCarbon;
class VpaperTicker;

class VTickerTimer : public MechanicsBase, public interfaces::ISensor {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::VTickerTimer";
  static constexpr const char* kAtlas = "V_tickerTimer";
  // The disc's centre and the cover's corner, in timer coordinates.
  static constexpr platform::phys::Vec2 kDisc{225, -25}, kTop{101, -60};
  // A new tape hangs with its centre this far above the timer's origin.
  static constexpr double kStartRise = 750 * 0.5 * 0.618;

  static std::shared_ptr<VTickerTimer> create();
  ~VTickerTimer() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "VTickerTimer"; }
  std::string getPropertySetClassName() const override;

  void init() override;
  Value getData() override;
  void setData(const Value& record) override;
  void update() override;
  void destory() override;
  bool sensorEnabled() const override;
  void setSensorEnabled(bool on) override;

  // Shows the tape centred at world y on the disc's vertical line.
  void showPaper(double y);
  // The switch.
  void togglePower();
  bool powerOpen() const { return powerOpen_; }
  bool ticking() const;

  const std::shared_ptr<VNeiPaper>& paper() const { return paper_; }
  const std::shared_ptr<TickerCarbon>& fxz() const { return fxz_; }
  const std::shared_ptr<platform::display::Image>& btn() const { return btn_; }
  // A blank tape docked on this timer, waiting for the next tear.
  std::weak_ptr<VpaperTicker> vPaper;

 protected:
  VTickerTimer();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }
  bool isSensorItem() const override { return true; }

 private:
  void onTear(const platform::core::Value& dots);
  void startSound();
  void stopSound();
  void placeTop();

  std::shared_ptr<platform::display::Image> di_, top_, btn_;
  std::shared_ptr<VNeiPaper> paper_;
  std::shared_ptr<TickerCarbon> fxz_;
  bool powerOpen_ = false;
  std::shared_ptr<physics::QXSound> sound_;
  std::shared_ptr<platform::runtime::SoundChannel> channel_;
  std::uint64_t tearListener_ = 0, btnListener_ = 0;
};

}  // namespace mech
