#pragma once
// SpringJointView: the bench item of an app's own spring (QXSpringJoint).
// Every frame, also while paused, it draws the spring between its two
// anchors as a coil of wire pictures that fades into a red zigzag as the
// spring is stretched and becomes one straight red line when overstretched.
// Two invisible 40 × 40 px sensor handles sit on the spring's ends; with the
// move tool they carry each end onto whatever lies under them when the move
// ends. A press on the coil hands the drag tool the body at the nearer end.
// Saved with both anchors in world points, the coil count and the spring's
// frequency, rest length and damping, and the popup's line toggle when it is
// on (optional key "spring_line", a Boolean; anything else reads as off);
// rebuilt through
// "createSpringJointCommand".

#include <array>
#include <memory>

#include "interfaces/IDiySpring.h"
#include "mech/joint/IGetDragBody.h"
#include "mech/joint/JointView.h"

namespace platform::display {
class Canvas;
class Image;
class QuadBatch;
}  // namespace platform::display

namespace mech {

class BaseSensor;
class QXSpringJoint;

class SpringJointView : public JointView, public interfaces::IDiySpring, public IGetDragBody {
 public:
  static constexpr const char* kClassName = JointView::SPRING_VIEW;
  static constexpr const char* kPopup = "cn.com.mirelo.mech.view.popup::SpringJointPopup";
  // Side of the end handles (px).
  static constexpr double HANDLE_SIDE = 40;
  // A zigzag longer than this (px) shows as one straight red line.
  static constexpr double OVERSTRETCHED_SEG = 53;
  // The red zigzag shows from this half-width (px) down, fully opaque at
  // RED_FULL_AMP; below PICTURE_MIN_AMP the wire pictures are left out.
  static constexpr double RED_SHOW_AMP = 26;
  static constexpr double RED_FULL_AMP = 15;
  static constexpr double PICTURE_MIN_AMP = 13;
  static constexpr double LINE_WIDTH = 10;
  static constexpr unsigned LINE_COLOR = 0xFF0000;

  static std::shared_ptr<SpringJointView> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "SpringJointView"; }
  std::string getPropertySetClassName() const override { return kPopup; }

  // Coil zigzags drawn (0: nothing is drawn, the spring still acts).
  int count = 0;
  // The spring popup's line toggle.
  bool spring_line = false;

  // The end handles (left at the first anchor, right at the second) and the
  // one the move tool is moving; null before init.
  std::shared_ptr<BaseSensor> joint1() const { return joint1_; }
  std::shared_ptr<BaseSensor> joint2() const { return joint2_; }
  std::shared_ptr<BaseSensor> curSensor() const { return curSensor_; }
  // The spring this view stands for, or null.
  std::shared_ptr<QXSpringJoint> spring() const;

  // The base body without shapes (point queries never find the view), the
  // two handles on the bench, and the listeners on them.
  void init() override;
  // Follows the spring: handles onto the ends (or, during a move, the coil
  // between the handles), the coil drawn, the handles' shells raised.
  void update() override;
  Value getData() override;
  // Rebuilds the spring from the saved world anchors; a record without them
  // makes no spring.
  void setData(const Value& record) override;
  // Takes the handles off with the view.
  void destory() override;

  // The body at the nearer end when the world point lies inside the coil's
  // outline, else null.
  std::shared_ptr<platform::phys::Body> getDragBody(platform::phys::Vec2 p) override;
  // Touches inside the coil's outline hit the view itself.
  platform::display::DisplayObject* hitTest(const platform::display::Point& local,
                                            bool forTouch = false) override;
  // The two handles' bodies, left then right.
  std::vector<std::shared_ptr<platform::phys::Body>> getLeftAndRightBody() const override;
  // Deletes the handles and this view through the bench ("saveNone").
  void delete_join() override;

  // What the last frame drew (view coordinates): the coil pictures and the
  // red line layer (null until a line was first drawn).
  const std::shared_ptr<platform::display::QuadBatch>& coilBatch() const { return coil_; }
  const std::shared_ptr<platform::display::Canvas>& lineLayer() const { return line_; }

 protected:
  SpringJointView();
  std::string restoreCommand() const override;
  bool turnsWithBody2() const override { return false; }
  // Only the handles re-attach the ends: a move of the view's own body
  // changes nothing.
  void onBodyState(int) override {}

 private:
  void drawSpring(platform::phys::Vec2 a, platform::phys::Vec2 b);
  // Whether a point of the view's frame lies inside the last drawn coil.
  bool onCoil(platform::phys::Vec2 local) const;
  // A world point in the view's own frame (the frame the view takes from
  // its body at the end of the frame).
  platform::phys::Vec2 toLocal(platform::phys::Vec2 world) const;
  void handleBegin(const std::shared_ptr<BaseSensor>& handle, const Value& data);
  void handleEnd();
  // Re-attaches one end at its handle; false when that deleted the spring.
  bool reattach(bool left);
  void listenOn(const std::shared_ptr<BaseSensor>& handle);

  std::shared_ptr<BaseSensor> joint1_, joint2_, curSensor_;
  bool moving_ = false;
  std::shared_ptr<platform::display::QuadBatch> coil_;
  std::shared_ptr<platform::display::Canvas> line_;
  std::shared_ptr<platform::display::Image> wire_, plate_;
  double wireLength_ = 0;
  // The ends of the last drawing and the coil's outline, view coordinates.
  platform::phys::Vec2 a_, b_;
  std::array<platform::phys::Vec2, 4> outline_{};
  bool hasOutline_ = false;
  platform::display::EventDispatcher::ListenerId sliceListener_ = 0;
};

}  // namespace mech
