#pragma once
// LongBoard: the wooden track of the cart and block experiments, about a
// metre long (1036 units), with a millimetre scale, four surface covers, a
// sensor strip 41 units high above its top surface by which carts know the
// board they stand on, a docking place for the horizontal ticker timer, and
// the open-track readout: a green mark where a body on the board started, a
// red one where it is now, and the distance along the board and the height
// difference between them in millimetres (3 units a millimetre).
//
// Board coordinates: y down, the top surface at y -3, the bottom at y 38.

#include <memory>
#include <optional>
#include <vector>

#include "mech/base/MechanicsBase.h"
#include "mech/base/IHTickerTimer.h"
#include "mech/base/ILongBoard.h"
#include "mech/base/WoodViewInterface.h"
#include "mech/popup/ScaleShapeEx.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace platform::phys {
class InteractionListener;
}

namespace mech {

class LongBoard : public MechanicsBase, public WoodViewInterface, public ILongBoard {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::LongBoard";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::LongBoardPopup";
  // Ends of the top surface line in board coordinates.
  static constexpr double kLeft = -518.05, kRight = 517.9, kSurfaceY = -1;
  // The readout hides this long (real time, ms) after the last body left.
  static constexpr double kHideDelayMs = 200;
  static constexpr double kUnitsPerMm = 3;

  static std::shared_ptr<LongBoard> create();
  ~LongBoard() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "LongBoard"; }

  // The base build, then the board's callback type, the sensor strip, the
  // table listener, the rolling friction (the saved one, else defRollF) and
  // the current cover.
  void init() override;
  // The docked timer rides along; the readout follows the bodies on the board.
  void update() override;

  // WoodViewInterface: 1 glass, 2 cotton cloth, 3 towel, else no cover.
  void setselectedIndex(int index) override;
  int mode() const override { return _mode; }

  bool isOpenTrack() const { return _isOpenTrack; }
  // Off hides the readout at once and forgets its start.
  void setIsOpenTrack(bool on);

  // Mass (g) of a load that pulls a cart along the board: none on this one.
  virtual double readyGoBoMass() const { return 0; }
  // Masses (g) of the string's hooks that run with the cart and with the
  // load: none on this one.
  virtual double cartSideHookMass() const { return 0; }
  virtual double loadSideHookMass() const { return 0; }
  // A hanging hook that holds something: this board has none.
  virtual bool plhockisUser() const { return false; }
  // The global position of board point (num, -50), where a timer docks.
  platform::display::Point weldPoint(double num = 0) const override;
  // Takes the scale off the board.
  void hideScale();
  static void setRollingFriction(platform::phys::Body& body, double value);

  // The base record plus mode, isOpenTrack and the shapes' rollingFriction.
  Value getData() override;
  // Reads mode, isOpenTrack and rollingFriction (checked, clamped to 0 to 2)
  // first, then the base (whose init shows the cover).
  void setData(const Value& record) override;
  void destory() override;
  std::string getPropertySetClassName() const override { return kPopupClassName; }

  // Normal rolling friction of the board's shapes.
  static constexpr double kNormalRolling = 0.45;
  double defRollF = kNormalRolling;
  // Smooth surface (the pulley board sets it; the cart reads it).
  bool isSmooth = false;
  // The docked horizontal ticker timer and its docking point (board coordinates).
  bool haveTick = false;
  std::weak_ptr<IHTickerTimer> tick;
  std::optional<platform::display::Point> tickPoint;
  // A fixed docking point (board coordinates); none: weldPoint() serves.
  std::optional<platform::display::Point> GuPoint;

  // ILongBoard: the fields above, for the timer.
  std::shared_ptr<platform::phys::Body> boardBody() const override { return _body; }
  double surfaceLeft() const override { return kLeft; }
  double surfaceRight() const override { return kRight; }
  std::optional<platform::display::Point> fixedTickerPoint() const override { return GuPoint; }
  bool tickerDocked() const override { return haveTick; }
  void dockTicker(const std::shared_ptr<IHTickerTimer>& timer, platform::display::Point at) override;
  std::optional<platform::display::Point> tickerPoint() const override;
  void allowDragAgain() override { setAllowDrag(true); }
  void undockTicker() override;

  // Parts, for the popups and tests.
  const std::shared_ptr<platform::display::TextField>& distanceLabel() const { return txt; }
  const std::shared_ptr<platform::display::TextField>& heightLabel() const { return txt2; }
  const std::shared_ptr<platform::display::Canvas>& startMarker() const { return firstLineSP; }
  const std::shared_ptr<platform::display::Canvas>& currentMarker() const { return secondLineSP; }
  const std::shared_ptr<platform::display::Canvas>& connectorLayer() const { return txtLine; }
  const std::shared_ptr<ScaleShapeEx>& scale() const { return scale_; }
  // The cover pictures of indices 1, 2 and 3.
  std::vector<std::shared_ptr<platform::display::Image>> covers() const { return {boli, mianbu, maojin}; }
  // The body whose start is marked.
  std::shared_ptr<platform::phys::Body> startBody() const { return firstConBody.lock(); }
  // The point of a body's group measured along the board: the one furthest
  // towards the right end of the top surface line (world units).
  platform::phys::Vec2 measurePoint(const std::shared_ptr<platform::phys::Body>& body) const;

 protected:
  LongBoard();
  // Puts `picture` in the place of the board's own (a board of another shape).
  void setBoardPicture(const std::shared_ptr<platform::display::Image>& picture);

 private:
  void buildPictures();
  void refreshReadout();
  void hideReadout();
  void drawLabels();
  platform::display::Point toLocal(platform::phys::Vec2 world) const;
  void onDeskContact(platform::phys::Body& desk);

  int _mode = 0;
  bool _isOpenTrack = false;
  // The rolling friction a record gave; init applies it in place of defRollF.
  std::optional<double> savedRolling_;
  std::shared_ptr<platform::display::Image> ban, boli, maojin, mianbu;
  std::shared_ptr<ScaleShapeEx> scale_;
  std::shared_ptr<platform::display::TextField> txt, txt2;
  std::shared_ptr<platform::display::Canvas> txtLine, firstLineSP, secondLineSP;
  std::shared_ptr<platform::phys::InteractionListener> deskListener_;
  // Readout state: the start body, the measure points and label anchors.
  std::weak_ptr<platform::phys::Body> firstConBody;
  platform::phys::Vec2 startPoint_, currentPoint_, startAnchor_, currentAnchor_;
  bool startShown_ = false, currentShown_ = false;
  platform::core::TimerQueue::Id flag = 0;
};

}  // namespace mech
