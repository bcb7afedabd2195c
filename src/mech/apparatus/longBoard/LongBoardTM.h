#pragma once
// LongBoardTM: the board of the work-and-kinetic-energy experiment: a long
// board with its own trolley, a post near its left end and a stop block
// behind it. While the cart's rear is left of the post, 1 to 40 identical
// rubber bands join it to the post; pulled back and let go, the cart is
// shot to the right and the bands drop off as soon as its rear passes the
// post. While a finger holds the cart the bands pull nothing (the hand
// holds them), so the cart can be taken back to the stop whatever the count. Two buttons add and remove bands, a label shows their number; a
// horizontal ticker timer docks at a fixed place. The band model is
// BandLaunch.
//
// Board coordinates as the long board's: y down, the top surface at y -3.

#include <memory>
#include <vector>

#include "mech/apparatus/longBoard/LongBoard.h"
#include "mech/apparatus/longBoard/QxCar.h"
#include "mech/apparatus/longBoard/ZhuS.h"
#include "platform/display/Canvas.h"
#include "platform/display/TextField.h"
#include "platform/ui/Button.h"

namespace platform::phys {
class WeldJoint;
}

namespace mech {

class QXRubberJoint;

class LongBoardTM : public LongBoard {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::LongBoardTM";
  // Board points: the cart's first place, the bands' post end, the post's
  // foot, the timer's dock; the cart's rear in cart coordinates.
  static constexpr platform::phys::Vec2 linkP1{-100, -40}, linkP2{27, -50}, linkP3{27, 16};
  static constexpr platform::phys::Vec2 carP{-50, 0}, kGuPoint{-300, -50};
  // The stop block: left, top, width and height in board coordinates.
  static constexpr double kStopLeft = -200, kStopTop = -50, kStopW = 20, kStopH = 50;
  // Every band pulls once it is longer than this (px).
  static constexpr double jointLen = 70;
  // A cart within this of the stop's place (px) is snapped onto it.
  static constexpr double kSnapReach = 20;
  // The board's mass (g): a real launcher board is heavy enough that the
  // bands shoot the cart off rather than pull the board back.
  static constexpr double kBoardMass = 1000;
  // The optional record key of the band count.
  static constexpr const char* kCountKey = "curLinkNum";

  static std::shared_ptr<LongBoardTM> create();
  ~LongBoardTM() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "LongBoardTM"; }

  // The long board's build, then the stop, the post, the cart in its first
  // place, the buttons and label and the bands of the count.
  void init() override;
  // The long board's update, then the band logic.
  void update() override;
  std::string getPropertySetClassName() const override;

  // "Add" and "reduce": one band more (up to 40) or fewer (down to 1).
  void addBand();
  void subBand();
  // The cart's place against the stop (its x only: it keeps standing where
  // it stands), pinned just before the timer runs.
  void snapCar();

  // The long board's record plus the band count.
  Value getData() override;
  // A saved count outside 1..40 or not a number is kept within range or left at 1.
  void setData(const Value& record) override;
  void destory() override;

  // State, for the popups and tests.
  int curLinkNum() const { return curLinkNum_; }
  bool isLink() const { return isLink_; }
  bool bandsHeld() const { return held_; }
  const std::vector<std::shared_ptr<QXRubberJoint>>& jointArr() const { return jointArr_; }
  const std::shared_ptr<QxCar>& qxCar() const { return qxCar_; }
  const std::shared_ptr<ZhuS>& post() const { return post_; }
  const std::shared_ptr<platform::display::TextField>& countLabel() const { return label_; }
  const std::shared_ptr<platform::ui::Button>& addButton() const { return addBtn_; }
  const std::shared_ptr<platform::ui::Button>& subButton() const { return subBtn_; }
  // The cart's rear point in board coordinates.
  platform::phys::Vec2 rearPoint() const;
  // The band stretch (px) with the cart against the stop at its height now.
  double stopStretch() const;
  // A wheel of the cart touches the board: the cart stands on it.
  bool cartStands() const;

 protected:
  LongBoardTM();

 private:
  void makeBand(int countForFrequency);
  void dropBands();
  // While a finger holds the cart, the bands pull nothing.
  void holdBands(bool held);
  void refreshLabel();
  void drawBands(bool joined);

  int curLinkNum_ = 0, savedCount_ = 1;
  bool isLink_ = true, held_ = false;
  std::vector<std::shared_ptr<QXRubberJoint>> jointArr_;
  std::shared_ptr<QxCar> qxCar_;
  std::shared_ptr<ZhuS> post_;
  std::shared_ptr<platform::phys::WeldJoint> postWeld_;
  std::shared_ptr<platform::display::Canvas> boardBands_, carBands_;
  std::shared_ptr<platform::display::TextField> label_;
  std::shared_ptr<platform::ui::Button> addBtn_, subBtn_;
  std::shared_ptr<platform::display::DisplayObject> postPicture_;
};

}  // namespace mech
