#pragma once
// QxCar: the lab trolley. A cart body 89 x 61 on two wheels of radius 13,
// with a pull hook at its front and a rubber-band anchor; about 60 g. It
// rolls on the long boards and knows the board whose sensor strip it was
// last seen in. When a ticker timer's tape end lies on it, it couples the
// tape (the tape's end follows the cart's rear every frame) and pins itself
// to its board until the timer is switched on; when a hanging load pulls it
// over a pulley board, it hands the timer the acceleration the theory
// predicts, 50 ms after power-on.
//
// Cart coordinates: origin at the body's centre, y down; masses in grams,
// accelerations in units/s² (2000 stands for 9.8 m/s²).

#include <functional>
#include <memory>
#include <optional>

#include "mech/base/MechanicsBase.h"
#include "mech/apparatus/longBoard/CarHock.h"
#include "mech/apparatus/longBoard/CarWheel.h"
#include "mech/base/IHTickerTimer.h"
#include "mech/base/ITickerTrolley.h"
#include "mech/hook/RubberCarHock.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Image.h"

namespace platform::phys {
class InteractionListener;
class PivotJoint;
}  // namespace platform::phys

namespace mech {

class LongBoard;

class QxCar : public MechanicsBase, public ITickerTrolley {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::QxCar";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::QxCarPopup";
  // Mass added to the cart body's shape mass (g).
  static constexpr double kExtraMass = 2.34;
  // Rolling friction of the wheels, pulled or not: the engine combines the
  // wheels' lever with the board's by their geometric mean, and this setting
  // gives the 0.0725 the cart's own prediction uses (a pulled setting of 2.9
  // would give about 0.088).
  static constexpr double kWheelRolling = 2;
  // Real time from power-on to the hand-over of the predicted acceleration (ms).
  static constexpr double kHandOverDelayMs = 50;
  // Steps the world runs before a hand-over that waited for play (about
  // the 50 ms at 60 steps a second).
  static constexpr std::uint64_t kPausedHandOverSteps = 3;
  // The tape uncouples when its end leaves this band around the centre line.
  static constexpr double kTapeBand = 50;

  static std::shared_ptr<QxCar> create();
  ~QxCar() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "QxCar"; }

  // Builds the cart, its wheels, hook and band anchor and their joints.
  void init() override;
  // Stays drawn above every board; wheel friction follows the pull hook;
  // the coupled tape follows the cart's rear.
  void update() override;
  // Couples a cart not coupled yet to the first timer (shell order) that is
  // off and whose tape end lies on the cart's picture; true when it did.
  bool checkHitTickerPaper() override;
  // Cart body, both wheels and the band anchor.
  std::vector<std::shared_ptr<platform::phys::Body>> allBody() const override;
  std::string getPropertySetClassName() const override { return kPopupClassName; }
  void destory() override;

  // The total mass (g) set in the popup, 50 to 500, spread over allBody() by
  // area; saved as the optional key `mass` (absent: the built masses). A
  // coupled cart saves `tape` true and couples again once restored;
  // `wheels` holds the wheels' turns (radians).
  static constexpr double kMinMass = 50, kMaxMass = 500;
  void setTotalMass(double grams);
  std::optional<double> userMass() const { return userMass_; }
  Value getData() override;
  void setData(const Value& record) override;

  // The predicted acceleration (units/s²) of a cart of mass m (g) pulled by
  // a hanging load of mass M (g) over a board tilted by theta (radians,
  // clockwise lowers the pulley end), under user gravity gy; smooth drops
  // the slope and friction terms.
  static double predictedAcceleration(double m, double M, double theta, double gy, bool smooth);

  // Called just before the cart is pinned to its board.
  std::function<void()> weldCarBeforeFunc;

  // State, for the timer, the popups and tests.
  std::shared_ptr<LongBoard> board() const { return board_.lock(); }
  const std::shared_ptr<platform::phys::PivotJoint>& weldJoint() const { return weldJoint_; }
  bool isWeldBoard() const { return isWeldBoard_; }
  bool isUse() const { return isUse_; }
  bool working() const { return working_; }
  std::shared_ptr<IHTickerTimer> tic() const { return tic_.lock(); }
  const std::shared_ptr<CarWheel>& lun1() const { return lun1_; }
  const std::shared_ptr<CarWheel>& lun2() const { return lun2_; }
  const std::shared_ptr<CarHock>& hock() const { return hock_; }
  const std::shared_ptr<RubberCarHock>& rubberHock() const { return rubberHock_; }

 protected:
  QxCar();

 private:
  void onDragBegin();
  void onDragEnd();
  void onPowerChange();
  void handOverAcceleration();
  // Couples the tape of the first timer whose tape end lies on the cart;
  // a timer that is on only when `evenIfOn` (a restored coupling).
  bool coupleTape(bool evenIfOn);
  void pinToBoard();
  void uncouple();
  void stopListeningToTimer();
  void keepAboveBoards();
  // The board whose strip holds the cart's underside, found without a world
  // step (a set-up made while paused); null when none.
  std::shared_ptr<LongBoard> boardUnder() const;
  std::uint64_t worldSteps() const;

  std::shared_ptr<platform::display::Image> car;
  std::shared_ptr<CarWheel> lun1_, lun2_;
  std::shared_ptr<CarHock> hock_;
  std::shared_ptr<RubberCarHock> rubberHock_;
  std::weak_ptr<LongBoard> board_;
  std::shared_ptr<platform::phys::PivotJoint> weldJoint_;
  bool isWeldBoard_ = false;
  std::weak_ptr<IHTickerTimer> tic_;
  bool isUse_ = false, working_ = false;
  std::uint64_t powerListener_ = 0, dragBeginListener_ = 0, dragEndListener_ = 0;
  std::shared_ptr<platform::phys::InteractionListener> boardListener_;
  platform::core::TimerQueue::Id handOver_ = 0;
  // Due while paused: the hand-over waits until the world has run a few
  // steps after powerStep_ (hooks join and the board is felt only then).
  bool handOverPending_ = false;
  std::uint64_t powerStep_ = 0;
  std::optional<double> userMass_;
  bool coupleWhenRestored_ = false;
};

}  // namespace mech
