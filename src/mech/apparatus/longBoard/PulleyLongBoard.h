#pragma once
// PulleyLongBoard: the long board of the second-law experiment, with a
// pulley at its right end and a string over it: a cart hook on the board
// side, to which the trolley's pull hook is tied, and a hanging hook on the
// far side, from which weights hang. It tells the trolley the hanging mass
// and whether its surface is smooth. The hooks live in shells of their own
// and are rebuilt by the board.
//
// Board coordinates: y down; the board from x -518.05 to 559.95 with its top
// at y -1, the pulley post from x 496.55 up to y -59; the string leaves the
// board side at P1 (536.5, -35) and the hanging side at P2 (579, 0).

#include <memory>

#include "mech/apparatus/longBoard/LongBoard.h"
#include "mech/apparatus/longBoard/PLHock.h"
#include "platform/display/Canvas.h"

namespace platform::phys {
class PulleyJoint;
}

namespace mech {

class PulleyLongBoard : public LongBoard {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::PulleyLongBoard";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::PulleyLongBoardPopup";
  static constexpr const char* kAtlas = "pulleyLongBoard";
  static constexpr platform::phys::Vec2 kP1{536.5, -35}, kP2{579, 0};
  // Where a new board puts its hooks (board coordinates).
  static constexpr platform::phys::Vec2 kCarHockAt{30, -40}, kPlHockAt{560, 120};
  // Longest string (units); a new board's is about 52 shorter, slack.
  static constexpr double kStringMax = 680;
  // Half the hanging hook's height (units).
  static constexpr double kHookHalf = 15;

  static std::shared_ptr<PulleyLongBoard> create();
  ~PulleyLongBoard() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "PulleyLongBoard"; }

  // Once: the long board's build, the two hooks, the string and the cart
  // hook's weld to the board.
  void init() override;
  // The long board's update, then the hanging hook, which passes through
  // the walls, is kept from sinking below the floor's top (a board on the
  // floor keeps its hook on the bench), and the string is drawn.
  void update() override;

  bool plhockisUser() const override;
  // Grams on the hanging hook: the hooked body and all joined to it, the
  // hanging hook itself neither counted nor crossed; 0 when it holds nothing.
  double readyGoBoMass() const override;
  // The cart hook, and the hanging hook.
  double cartSideHookMass() const override;
  double loadSideHookMass() const override;
  // Rolling friction 0 when smooth, else defRollF.
  void setSmoothFace(bool smooth = true);

  // The long board's record, plus isSmooth and the hooks' places (board
  // coordinates), so that a save or an undo keeps them.
  Value getData() override;
  void setData(const Value& record) override;
  void destory() override;
  std::string getPropertySetClassName() const override { return kPopupClassName; }

  const std::shared_ptr<PLHock>& carHock() const { return carHock_; }
  const std::shared_ptr<PLHock>& plHock() const { return plHock_; }
  const std::shared_ptr<platform::phys::PulleyJoint>& pulleyJoint() const { return joint_; }
  const std::shared_ptr<platform::display::Canvas>& stringLayer() const { return string_; }

 protected:
  PulleyLongBoard();

 private:
  void placeHooks(platform::phys::Vec2 carAt, platform::phys::Vec2 plAt);
  void holdHookAboveFloor();

  std::shared_ptr<PLHock> carHock_, plHock_;
  std::shared_ptr<platform::phys::PulleyJoint> joint_;
  std::shared_ptr<platform::display::Canvas> string_;
  std::shared_ptr<platform::display::DisplayObject> pulley_;
};

}  // namespace mech
