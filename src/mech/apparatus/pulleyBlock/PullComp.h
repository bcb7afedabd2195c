#pragma once
// PullComp: the pulley block. A mount carries an upper block of 0–3 fixed
// wheels and a lower block of 0–3 movable wheels joined by one rope; a load
// hangs on the load hook under the lower block and the free rope end (the
// pull hook) is pulled by the finger or by a hooked spring scale. The rope
// over the wheels is not simulated: one engine pulley joint joins the pull
// hook and a hidden counterweight whose mass is set each frame so that
// holding the pull hook takes load / n, and the lower block is moved from
// the rope pulled out, 1/n of it. A hooked scale is told the theoretical
// force load × g / n. The wheels, rope and distance track are drawn here;
// the rope path itself comes from PullPath.
//
// Apparatus coordinates: origin at the mount's centre, y down, px; masses g.

#include <memory>
#include <optional>

#include "mech/base/ISpringScale.h"
#include "mech/body/Box.h"
#include "mech/apparatus/pulleyBlock/PullPath.h"
#include "platform/core/TimerQueue.h"

namespace platform::display {
class Canvas;
class TextField;
}  // namespace platform::display
namespace platform::phys {
class DistanceJoint;
class PulleyJoint;
class WeldJoint;
}  // namespace platform::phys

namespace mech {

class LaHook;
class WuHook;

class PullComp : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.pulley::PullComp";
  static constexpr const char* kAtlas = "BasePU";
  static constexpr const char* kPopup = "cn.com.mirelo.mech.view.popup::PullCompPopup";
  static constexpr double kMountWidth = 180, kMountHeight = 36;
  // The stand reaching down from the mount (sensor only).
  static constexpr double kStandWidth = 70, kStandHeight = 650;
  static constexpr std::uint32_t LINE_COLOR = 0x7ECEF4;
  // The rope's width (units): two pixels even in a small window.
  static constexpr double kRopeWidth = 4;
  // Delay before the distance track takes new start marks after a rebuild (ms).
  static constexpr double kTrackRearmMs = 800;
  // Half the width of the distance marks (px).
  static constexpr double kTrackHalf = 150;
  static std::shared_ptr<PullComp> create();
  ~PullComp() override;

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "PullComp"; }
  std::string getPropertySetClassName() const override { return kPopup; }

  // Upper and lower wheel counts (0..3, a combination PullPath allows), the
  // fixed rope end when they are equal (0 upper block, 1 lower block), and
  // grams added to the load (the lower block's own weight, 0..100).
  int topNum = 1;
  int bottomNum = 1;
  int linkType = 0;
  double bottomWeight = 0;
  // The distance track; on shows both texts, off clears the marks.
  bool isOpenTrack() const { return _track; }
  void setIsOpenTrack(bool on);

  // The pull hook (the rope's free end), the counterweight, the load hook.
  std::shared_ptr<LaHook> gou1;
  std::shared_ptr<Box> gou2;
  std::shared_ptr<WuHook> gouWu;

  // Rebuilds the wheels, the rope and its joints for the current counts;
  // refuses (keeps the old block and logs) a combination PullPath does not allow.
  bool freshPull();
  // The rope path of the current counts.
  const std::optional<PullPath>& path() const { return _path; }
  // n: strands carrying the lower block.
  int lenNum() const { return _path ? _path->n : 1; }
  // The lower column's y now and at rest (apparatus coordinates).
  double bottomBoxY() const { return _bottomY; }
  double oriBottomBoxY() const { return _path ? _path->restY : 0; }
  // Where the pulled strand leaves the last wheel (apparatus coordinates).
  std::optional<platform::phys::Vec2> exitPoint() const { return _laP; }
  // The same point with the lower block at rest: the hand's travel along the
  // strand is measured from it, so the load rises 1/n of that travel also
  // when the strand leaves a rising lower wheel.
  std::optional<platform::phys::Vec2> restExitPoint() const { return _restLaP; }
  // The load now hanging on the load hook plus bottomWeight (g).
  double loadMass() const;
  // The spring scale whose hook holds the pull hook, or null.
  std::shared_ptr<ISpringScale> springTension() const { return _scale.lock(); }
  // The pulley joint and the load hook's weld.
  const std::shared_ptr<platform::phys::PulleyJoint>& pulleyJoint() const { return _pj; }
  // The two distance texts ("0mm" …) and whether each shows.
  std::shared_ptr<platform::display::TextField> txt1, txt2;
  // A wheel picture's turn now (radians, clockwise): t_i or b_i.
  double wheelRotation(bool upper, int index) const;

  void init() override;
  void update() override;
  void destory() override;
  Value getData() override;
  // Counts outside the popup's combinations fall back to one upper and one
  // lower wheel (logged); the weight is clamped to 0..100; the optional
  // `isOpenTrack` key switches the track back on.
  void setData(const Value& record) override;

 protected:
  PullComp();

 private:
  platform::phys::Vec2 wheelCentre(const PullPath::Wheel& w) const;
  platform::phys::Vec2 sidePoint(const PullPath::Wheel& w, PullPath::Side s) const;
  platform::phys::Vec2 local(const std::shared_ptr<platform::phys::Body>& b) const;
  void buildPictures();
  void placePictures();
  void freshJoin();
  void drawRope();
  void freshWeights();
  void freshTrack();
  void watchScale();
  void clearTrack();
  platform::core::TimerQueue* timers() const;

  std::optional<PullPath> _path;
  int _builtTop = 1, _builtBottom = 1;
  double _bottomY = 0;
  std::optional<platform::phys::Vec2> _laP, _restLaP;
  std::shared_ptr<platform::phys::PulleyJoint> _pj;
  std::shared_ptr<platform::phys::WeldJoint> _wj;
  std::shared_ptr<platform::phys::DistanceJoint> _stop, _stop1;
  std::weak_ptr<ISpringScale> _scale;
  bool _track = false;
  bool _trackStarted = false;
  platform::phys::Vec2 _start1{}, _start2{};
  platform::core::TimerQueue::Id _rearm = 0;
  double _oriDis = 0;
  // Each column wheel's turning factor: 0.9^k, k its last place in the path
  // counted from the pull end.
  std::vector<double> _topXi, _bottomXi;
  std::shared_ptr<platform::display::DisplayObject> _mount;
  std::shared_ptr<platform::display::Sprite> _pullBox;
  std::shared_ptr<platform::display::Canvas> _lineSP, _laLineSP, _trackSP;
  std::shared_ptr<platform::display::DisplayObject> _topFrame, _bottomFrame;
  std::vector<std::shared_ptr<platform::display::DisplayObject>> _topPics, _bottomPics;
};

}  // namespace mech
