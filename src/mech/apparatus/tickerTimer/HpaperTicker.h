#pragma once
// HpaperTicker: a strip of ticker tape lying on the bench. Torn off a timer
// with dots it opens (turns over in 0.7 s, grows to its large form W x H in
// 0.5 s, takes the next number ①, ② …) and reads its dots: two markers
// choose a stretch, the interval scale above and the running scale below
// show lengths, speeds and the acceleration; its menu switches speed and
// displacement, free mode (a free measure and tags on dots), zoom of the
// stretch onto a copy and restore. Without dots it stays blank and can be
// docked into a timer that is off, to open at that timer's next tear.
//
// Tape coordinates: origin at the centre, x along the tape (units); on the
// opened tape the first stamp is leftmost. Its record is the base's with,
// for an opened tape, what it reads (TapeReading::Opened): an undo or a
// reopened experiment gives it back opened at once, its dots, markers,
// modes, number and tags as they were; a blank tape's record stays the
// base's. A zoomed copy lives in the tape's shell, unsaved.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "interfaces/ISensor.h"
#include "mech/body/Box.h"
#include "mech/apparatus/tickerTimer/IntervalScale.h"
#include "mech/apparatus/tickerTimer/PaperMenu.h"
#include "mech/apparatus/tickerTimer/TapeReading.h"
#include "mech/apparatus/tickerTimer/TickerTag.h"
#include "mech/apparatus/tickerTimer/TotalScaleLength.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/display/Tween.h"

namespace mech {

class HTickerTimer;

class HpaperTicker : public Box, public interfaces::ISensor {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::HpaperTicker";
  static constexpr const char* kAtlas = "HpaperTicker";
  static constexpr double W = TapeReading::kBigWidth, H = TapeReading::kBigHeight;
  static constexpr double kTurnSeconds = 0.7, kGrowSeconds = 0.5;
  // Markers keep this far apart; a tap is a touch that moved no further
  // than kTapSlop; a tag goes to the dot within kTagReach of the tap.
  static constexpr double kMarkerGap = 50, kTapSlop = 10, kTagReach = 20;
  // The display names of the two markers and of the dots' layer.
  static constexpr const char* kMarkerName = "tapeMarker";
  static constexpr const char* kDotsName = "tapeDots";

  static std::shared_ptr<HpaperTicker> create();
  ~HpaperTicker() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "HpaperTicker"; }
  std::string getPropertySetClassName() const override;

  void init() override;
  Value getData() override;
  void setData(const Value& record) override;
  void update() override;
  void destory() override;
  bool sensorEnabled() const override;
  void setSensorEnabled(bool on) override;

  // Opens the tape with a timer's tear record {a, pos, dat}; a record that
  // fails its check is logged and leaves the tape as it is.
  virtual void neibuPaperJointBreak(const platform::core::Value& record);
  // Ends the running animations at once (the tape reads as when they end).
  void finishOpening();
  // A menu command ("速度", "位移", "隐藏", "显示", "放大", "还原").
  void menuCommand(const std::string& command);
  // Docks this blank tape onto the first free timer under it; true when it did.
  virtual bool dockOntoTimer();

  // Touch steps in tape coordinates (the touch handler calls these).
  void touchBegan(const platform::display::Point& at);
  void touchMoved(const platform::display::Point& at);
  void touchEnded(const platform::display::Point& at);

  // State, for the scales, the menu and tests.
  bool isUsed = false, isfreeHand = false, isBigPaper = false, smallState = true;
  bool opened() const { return opened_; }
  int left_index = 0, right_index = 0;
  double big_scale = 1;
  int numHao = 0;
  std::string numberText() const { return biaohao_ ? biaohao_->text() : std::string{}; }
  const std::vector<platform::display::Point>& dotAry() const { return dotAry_; }
  const std::vector<platform::display::Point>& smallDots() const { return smallDots_; }
  double acceleration() const { return a_; }
  std::weak_ptr<HTickerTimer> bindTicker;
  const std::shared_ptr<IntervalScale>& interval_scale() const { return interval_; }
  const std::shared_ptr<TotalScaleLength>& total_scale() const { return total_; }
  const std::shared_ptr<PaperMenu>& menu() const { return menu_; }
  const std::shared_ptr<HpaperTicker>& scalePaper() const { return scalePaper_; }
  std::shared_ptr<HpaperTicker> parentPaper() const { return parentPaper_.lock(); }
  double leftMarkerX() const { return leftBiao_ ? leftBiao_->x() : 0; }
  double rightMarkerX() const { return rightBiao_ ? rightBiao_->x() : 0; }
  std::string freeMeasureText() const { return kdLabel_ ? kdLabel_->text() : std::string{}; }
  const std::map<int, std::shared_ptr<TickerTag>>& tagHis() const { return tagHis_; }
  // Moves a marker to tape x and snaps it (as a drag of it would).
  void moveMarker(bool left, double x);
  // Brings all an opened tape shows (scales, tags, its number) onto the
  // bench a hand reaches (below the header, left of the open toolbox, on
  // the stage), kBenchMargin inside its edges; a tape wider than that room
  // is shown smaller (readings are in tape units and do not change).
  // Called when it has opened, after a drag and when zoomed or restored.
  void keepOnBench();
  static constexpr double kBenchMargin = 10;
  // Room kept between the menu and the scale it stands over.
  static constexpr double kMenuGap = 6;
  // What the tape shows, in the space of `space` (visible parts only).
  platform::display::Rectangle shownBounds(const platform::display::DisplayObject* space) const;

  // The numbered tapes in numbering order (class-wide, kept in the Context).
  static std::vector<std::shared_ptr<HpaperTicker>> numbered();

 protected:
  HpaperTicker();
  void defineBody() override;
  bool isSensorItem() const override { return true; }
  // The steps of opening, for tapes of other timers: after the turn (the
  // dots re-spaced when an acceleration came), numbering and mirroring the
  // dots onto the large picture, the batch following the growth, and the
  // markers, band and measure once grown.
  void afterTurn();
  void showDot(const std::vector<platform::display::Point>& dots);
  void quaUpdate();
  void showRuler();

 private:
  void snap(bool left);
  void refreshBand();
  void refreshFree();
  void redraw();
  void zoom();
  void restore();
  void showStretch(const std::vector<platform::display::Point>& stretch, std::optional<double> prev, bool speed);
  void toggleTag(const platform::display::Point& at);
  void raiseOverlaps();
  void takeNumber();
  void showNumber();
  void listenToMenu(bool on);
  void setDraggable(bool on);
  void drawDots(const std::vector<platform::display::Point>& dots, bool centred);
  // Opens the tape at once as a record had it (no turn, no growth).
  void openAsRecorded(const TapeReading::Opened& opened);
  void setMarkers(int left, int right);
  void reshape();
  // The number label 10 units left of the tape's left end.
  void placeNumber();
  void showMenu();

  std::shared_ptr<platform::display::Image> paperXiao_, paperBig_, leftBiao_, rightBiao_, sele_zhao_;
  std::shared_ptr<platform::display::Sprite> batch_, tags_;
  std::shared_ptr<platform::display::Canvas> kdxSh_;
  std::shared_ptr<platform::display::TextField> kdLabel_, biaohao_;
  std::shared_ptr<IntervalScale> interval_;
  std::shared_ptr<TotalScaleLength> total_;
  std::shared_ptr<PaperMenu> menu_;
  std::shared_ptr<HpaperTicker> scalePaper_;
  std::weak_ptr<HpaperTicker> parentPaper_;
  // smallDots_ as torn; comingDots_ as they will be shown (re-spaced when an
  // acceleration came), in small-tape coordinates.
  std::vector<platform::display::Point> smallDots_, comingDots_, dotAry_;
  std::map<int, std::shared_ptr<TickerTag>> tagHis_;
  double a_ = -1;
  bool opened_ = false, rulerShown_ = false;
  // The number a restored tape had; restored tapes keep their order by it.
  int recordedNumber_ = 0;
  std::optional<TapeReading::Opened> pendingOpen_;
  std::shared_ptr<platform::display::Tween> turn_, grow_;
  // The touch in progress.
  enum class Grip { None, Left, Right, Band } grip_ = Grip::None;
  bool tap_ = false, limited_ = false;
  platform::display::Point touchStart_, touchLast_;
  std::uint64_t menuListener_ = 0, timerListener_ = 0, touchListener_ = 0, dragBegin_ = 0, dragEnd_ = 0;
};

}  // namespace mech
