#pragma once
// Torricelli: the mercury-tube demonstration. A tube full of mercury, closed
// by a finger, is swung upside down, carried by the finger into the trough
// and opened under the surface: the column drops to 76 cm and keeps that
// vertical height when the tube is tilted (up to 30° either way), growing
// along the tube (TubeColumn). Pulled far enough the tube leaves the trough
// with its column and the finger again. Everything moves under the finger;
// nothing runs on a timer, so a pause changes nothing. Saved beyond the base
// record, all optional: "tubeState" (0 full beside the trough, 1 in the
// trough, 2 lifted out after a dip), and for 0 and 2 the tube's place
// "tubeX", "tubeY" and its swing "tubeTurn" (radians).

#include <memory>
#include <string>

#include "experimentalApparatus/IAddEqChild.h"
#include "mech/base/PhysicsBase.h"
#include "mech/apparatus/torricelli/TubeColumn.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace mech {

class Torricelli : public PhysicsBase, public experimentalApparatus::IAddEqChild {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Torricelli";
  static constexpr platform::display::Point kStart{700, 200}, kDipped{310, 70};

  static std::shared_ptr<Torricelli> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Torricelli"; }

  std::optional<Point> footholdGlobalPoint() const override;
  std::optional<Point> dragDropPoint() const override { return Point{-299, -109}; }
  // Keeps its own shell on the bench: x at least 100, y within 200 … H − 500.
  void addEqChild(const std::shared_ptr<experimentalApparatus::EABase>& apparatus) override;

  Value getData() override;
  void setData(const Value& record) override;

  enum class State { Full = 0, InTrough = 1, LiftedOut = 2 };
  State state() const;
  // The tilt of the tube inside its swing (radians).
  double tilt() const { return body_->rotation(); }

  // Parts, for tests.
  const std::shared_ptr<platform::display::Sprite>& assembly() const { return assembly_; }
  const std::shared_ptr<platform::display::Sprite>& tubeGroup() const { return group_; }
  const std::shared_ptr<platform::display::Sprite>& tubeBody() const { return body_; }
  const std::shared_ptr<platform::display::Sprite>& hand() const { return hand_; }
  const std::shared_ptr<platform::display::Sprite>& maskHolder() const { return maskHolder_; }
  const std::shared_ptr<platform::display::Sprite>& meniscus() const { return meniscus_; }
  const std::shared_ptr<platform::display::Image>& fullColumn() const { return fullColumn_; }
  const std::shared_ptr<platform::display::Image>& openColumn() const { return openColumn_; }
  const std::shared_ptr<platform::display::Sprite>& marker() const { return marker_; }
  bool hintsShown() const { return hintTurn_ && hintTurn_->parent(); }

 protected:
  Torricelli();

 private:
  void build();
  void onTouch(platform::display::Event& e, bool onHand);
  void moved(const platform::display::Touch& t);
  void ended();
  void dip();
  void liftOut(platform::display::Point at);
  void showPose(const TubeColumn::Pose& pose);
  void turnTube(double a, bool withHand);
  void toTop();
  void removeHints();

  std::shared_ptr<platform::display::Image> trough_, cover_, hintTurn_, hintMove_, fullColumn_, openColumn_;
  std::shared_ptr<platform::display::Sprite> assembly_, group_, maskHolder_, inner_, body_, meniscus_, hand_,
      marker_;
  bool handGrabbed_ = false, inTrough_ = false, tiltGrabbed_ = false, dippedBefore_ = false;
  Point grab_{};
};

}  // namespace mech
