#pragma once
// VernierCaliper: the caliper's frame (beam, main scale at 3 px a
// millimetre, fixed jaws) and the owner of the sliding jaw (VernierTop), the
// part beneath with the depth rod (VernierBottom) and the rod's tip box. The
// jaw slides 0 to 530 px (176.67 mm) along the beam on a line joint and is
// held by a lock weld except while the user drags it, or while the frame is
// dragged with the tip box touching a body (the rod is pushed back: depth).
// Locked, the jaw stays put and the reading shows, cut down to the vernier's
// least count (0.1, 0.05 or 0.02 mm), with the magnifier.
//
// Frame coordinates: origin at the frame picture's top-left corner, px; the
// fixed jaw's measuring face is the line x 56, the main zero at x 68.5.

#include <memory>
#include <vector>

#include "mech/base/MechanicsBase.h"
#include "mech/apparatus/vernierCaliper/VernierReading.h"

namespace platform::phys {
class InteractionGroup;
class LineJoint;
class WeldJoint;
}  // namespace platform::phys

namespace mech {

class Box;
class VernierBottom;
class VernierTop;

class VernierCaliper : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.vernier::VernierCaliper";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::VernierCaliperPopup";
  static constexpr const char* kAtlas = "vernierCaliper";
  // The main scale picture's place, and its zero this far right of its left edge.
  static constexpr double kRulerX = 64.5, kRulerY = 100, rulerOffx = 4;
  static constexpr double kMainZeroX = kRulerX + rulerOffx;
  // The jaw's travel from closed (px).
  static constexpr double kTravel = 530;
  // Where the parts stand from the frame's origin when the jaws are closed.
  // The jaw's face (its x 0) meets the fixed jaw's face (x 56) when closed,
  // so the scale reads the distance between the faces.
  static constexpr double kBottomX = 11, kBottomY = 4, kTopX = 56, kTopY = 41;

  static std::shared_ptr<VernierCaliper> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "VernierCaliper"; }

  bool islock = false;
  // 0, 1, 2: the vernier of 10, 20, 50 divisions.
  int precision = 0;

  void init() override;
  // Lets the rod be pushed back while the frame is dragged; settles the jaw
  // on a clamped body after a drag.
  void update() override;
  // Holds (true) or frees the jaw; nothing while locked unless forced.
  void lockBodyTop(bool boo, bool force = false);
  void changePrecision(int selected);
  // A global point's distance (px) from the main zero along the scale.
  double rulerStartP(platform::display::Point start) const;
  // The vernier zero's distance (px) from the main zero, with the overlap of
  // a body clamped between the jaws added back.
  double opening() const;
  VernierReading::Result reading() const;
  // Takes the reading now and shows it: at the lock and at a precision
  // change while locked. A locked caliper keeps showing it.
  void takeReading();
  const VernierReading::Result& shownReading() const { return _shown; }
  // The lock button: the hint goes, the lock toggles, the reading shows or hides.
  void toggleLock();
  // The jaw's drags ("begin" and "end" on the jaw).
  void jawDragBegin();
  void jawDragEnd();
  // Rod-release state: the frame is being dragged by hand.
  bool handDragging() const { return isHanddrag; }

  const std::shared_ptr<VernierTop>& top() const { return body_top; }
  const std::shared_ptr<VernierBottom>& bottom() const { return body_bottom; }
  const std::shared_ptr<Box>& tipBox() const { return weibox; }
  const std::shared_ptr<platform::phys::WeldJoint>& lockWeld() const { return temp_weldj; }
  const std::shared_ptr<platform::phys::LineJoint>& slide() const { return _slide; }
  std::vector<std::shared_ptr<platform::phys::Body>> allBody() const override;

  // The base record plus the opening (px), the lock, the precision and,
  // while locked, the reading taken (hundredths of a mm), so that an undo or
  // a reopened file keeps what the user set and saw; a record without them
  // gives the closed, open caliper of 10 divisions. A kept reading that does
  // not fit the vernier and the opening is taken again.
  Value getData() override;
  void setData(const Value& record) override;
  void destory() override;
  std::string getPropertySetClassName() const override { return kPopupClassName; }

  // A picture of the atlas, or a clear box of that size when it lacks it.
  static std::shared_ptr<platform::display::DisplayObject> picture(const char* name, double w, double h);
  // The material, flags and outline the frame, the jaw and the part beneath share.
  static void outline(MechanicsBase& part, std::vector<platform::phys::Vec2> pts);

 protected:
  VernierCaliper();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }

 private:
  void assemble();
  void restoreOpening();
  // Moves the jaw, its rod and the tip box together by d (world px).
  void shiftSlider(platform::phys::Vec2 d);
  std::vector<const platform::phys::Body*> ownParts() const;
  void backOffClampedBody();
  void onFrameDragBegin();
  void onFrameDragEnd();

  std::shared_ptr<VernierBottom> body_bottom;
  std::shared_ptr<VernierTop> body_top;
  std::shared_ptr<Box> weibox;
  std::shared_ptr<platform::phys::WeldJoint> temp_weldj;
  std::shared_ptr<platform::phys::LineJoint> _slide;
  std::shared_ptr<platform::phys::InteractionGroup> _group;
  bool isHanddrag = false;
  // Restored from a record, applied once the parts stand.
  double _restoreOpening = 0;
  bool _restoreLock = false;
  // Frames after a jaw drag in which the jaw backs off a body it was pressed into.
  static constexpr int kSettleFrames = 3;
  VernierReading::Result _shown;
  double _restoreReading = -1;
  int _settleFrames = 0;
  platform::display::EventDispatcher::ListenerId _beginListener = 0, _endListener = 0;
};

}  // namespace mech
