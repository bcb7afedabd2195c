#pragma once
// HTickerTimer: the horizontal ticker timer of the trolley experiments. It
// stands on the bench or docks on a long board and rides with it; its paper
// tape runs through it with its right end coupled to a trolley. Switched on
// while the world runs, it stamps one dot per world step (0.02 s of
// experiment time) where the tape passes its origin; a tape pulled out
// becomes a paper-tape apparatus (HpaperTicker) that reads the dots.
//
// Timer coordinates: origin at the stamping point, the tape's centre line
// on y 0, units. No body: it moves itself when dragged (a drag of more than
// 50 units undocks it). Its record adds `ticker` {x, y, rotation: its own
// place in its shell; docked; on: switched on; while the tape is in it
// paperX: the tape's x,
// dots [{x, y}], ran: the timer ran since the tape was loaded, a: the
// handed-over acceleration}, so an undo gives it back docked where it
// stood, switched as it was, with its tape as it was. A tear hands the tape
// {a (units/s², -1 none), pos (global), dat (tape coordinates)} as a Value.

#include <memory>
#include <optional>

#include "experimentalApparatus/EABase.h"
#include "mech/base/IHTickerTimer.h"
#include "mech/base/ILongBoard.h"
#include "mech/apparatus/tickerTimer/NeiBuPaperH.h"
#include "physics/media/QXSound.h"
#include "platform/display/Image.h"

namespace platform::runtime {
class SoundChannel;
}

namespace mech {

class HpaperTicker;

class HTickerTimer : public experimentalApparatus::EABase, public IHTickerTimer {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::HTickerTimer";
  static constexpr const char* kAtlas = "H_tickerTimer";
  // The tape starts with 0.618 of its half width left of the stamp.
  static constexpr double kStartX = -(NeiBuPaperH::kWidth * 0.5 * 0.618);
  // A drag that goes further than this (units) undocks; one of more than
  // kPressSlop is no press of the switch.
  static constexpr double kUndock = 50, kPressSlop = 20;

  static std::shared_ptr<HTickerTimer> create();
  ~HTickerTimer() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "HTickerTimer"; }
  std::optional<Point> dragDropPoint() const override { return Point{0, 0}; }
  Value getData() override;
  void setData(const Value& record) override;

  // IHTickerTimer.
  bool powerOpen() const override { return powerOpen_; }
  std::optional<Point> getPaperRightP() const override;
  void changePaperXY(const Point& global) override;
  void setPaperA(double a) override;
  void changeXY() override;

  // Puts the tape back into the timer (if out) and shows it at (x, 0).
  void showPaper(double x);
  // The switch, as a press that did not move.
  void togglePower();
  // The touch steps on the timer (global points; the handler calls these).
  void touchBegan(const Point& global);
  void touchMoved(const Point& global, const Point& previous);
  void touchEnded(bool onSwitch);

  // A blank tape docked onto this timer, waiting for the next tear.
  std::weak_ptr<HpaperTicker> havePaper;
  bool canTouch = true;
  std::shared_ptr<ILongBoard> bindLongBoard() const { return board_.lock(); }
  const std::shared_ptr<NeiBuPaperH>& paper() const { return paper_; }
  bool paperShown() const { return paper_ && paper_->parent() == this && paper_->visible(); }
  bool ticking() const;
  const std::shared_ptr<platform::display::Image>& btn() const { return btn_; }

 protected:
  HTickerTimer();
  void added(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  void onWorldTime();
  void onTear(const platform::core::Value& dots);
  void onTapeEnd();
  void dock();
  void undock();
  void startSound();
  void stopSound();
  void listen();
  void unlisten();
  Point toParent(const Point& global) const;

  std::shared_ptr<platform::display::Image> di, top, btn_;
  std::shared_ptr<NeiBuPaperH> paper_;
  std::weak_ptr<ILongBoard> board_;
  bool powerOpen_ = false, ispowerClick = false, started_ = false;
  Point startP;
  std::shared_ptr<physics::QXSound> sound_;
  std::shared_ptr<platform::runtime::SoundChannel> channel_;
  std::uint64_t worldListener_ = 0, touchListener_ = 0, tearListener_ = 0, endListener_ = 0;
};

}  // namespace mech
