#pragma once
// SpringTension: the spring scale. It hangs in the air pinned at the top of
// its housing and measures the pull on its bottom hook: a soft spring (a
// distance joint of rest length 0) holds the pointer, a rigid rod ties the
// pointer to the hook, and both slide on guides along the housing's axis,
// so the spring's stretch is the pointer's travel. A pull of the range R
// (5, 10 or 20 N) stretches it about 196 px; the reading is shown in newtons
// with two decimals, or in grams at standard gravity (9.8 m/s²). A new scale
// has a random zero error of up to ±10 px of travel, which the user clears
// with the knob at the top; after that the scale re-zeroes itself whenever
// nothing pulls on its hook. It hangs from another scale's hook by its top
// ring. Lifting it straight up during a drag lets go of what its hook holds;
// turned on its side and dropped onto a wooden block's hook, it joins level
// with the block and lines up with the long board the block lies on.
//
// Housing coordinates: origin at the housing's centre, y towards the hook, px.

#include <memory>
#include <string>
#include <vector>

#include "interfaces/ISensor.h"
#include "interfaces/IWeiStaticBody.h"
#include "mech/base/HockBase.h"
#include "mech/base/ISpringScale.h"
#include "mech/body/Box.h"
#include "mech/hook/HookLiftWatch.h"
#include "mech/apparatus/springScale/SpringTensionReading.h"
#include "platform/display/Canvas.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace platform::phys {
class Constraint;
class DistanceJoint;
class PivotJoint;
}  // namespace platform::phys

namespace mech {

class ReadKd;
class SpringHook;
class SpringTopHock;

class SpringTension : public Box,
                      public interfaces::ISensor,
                      public interfaces::IWeiStaticBody,
                      public HockBase::ISpringScaleOwner,
                      public ISpringScale {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.sprintTool::SpringTension";
  static constexpr const char* kPopup = "cn.com.mirelo.mech.view.popup::SpringTensionPopup";
  static constexpr const char* kAtlas = "SpringTension";
  // Housing picture (px) and the point where the scale is held: its top.
  static constexpr double kHousingWidth = 80, kHousingHeight = 347;
  static constexpr double kTopY = -173.5;
  // Pointer picture height (px) and the travel of a pull equal to the range:
  // the reading's (SpringTensionReading).
  static constexpr double kPointerHeight = SpringTensionReading::kPointerHeight;
  static constexpr double kFullTravel = SpringTensionReading::kFullTravel;

  static std::shared_ptr<SpringTension> create();
  ~SpringTension() override;

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "SpringTension"; }

  // The last reading (N, two decimals).
  double force = 0;
  // The world's gravity in tenths of m/s², rounded; 98 at standard gravity.
  double g = 98;
  // The theoretical force (N) a pulley block asks the scale to show while
  // its reading is steady; negative: none.
  double nearForce = -1;
  // The reading of the last frame with a theoretical force.
  double oriWNum = 0;

  // The pointer, the bottom hook, the housing picture and the top ring.
  std::shared_ptr<ReadKd> biao;
  std::shared_ptr<SpringHook> gou;
  std::shared_ptr<platform::display::DisplayObject> bg;
  const std::shared_ptr<SpringTopHock>& headGou() const { return _headgou; }

  // ISpringScale.
  double reading() const override { return force; }
  void setNearForce(double n) override { nearForce = n; }
  // Range index 0..2 (5, 10, 20 N): the figures, the spring's stiffness and
  // R. A zeroed scale stays zeroed: the pointer's offset follows the change
  // of the stretch that its own pointer and hook give the new spring.
  int maxRange() const { return _maxRange; }
  void setMaxRange(int index);
  // The travel (px) of a steady pull of the range on the present spring.
  double fullTravel() const;
  double rangeNewtons() const { return _maxRangeNum; }
  // Setting either value clears the track line and its largest travel.
  bool openTrack() const { return _openTrack; }
  void setOpenTrack(bool on);
  // 0 newtons, 1 grams (only while g is 98).
  int showNorG() const { return _showNorG; }
  void setShowNorG(int v) { _showNorG = v == 1 ? 1 : 0; }
  // Kept and saved only.
  double forceRange() const { return _forceRange; }
  void setForceRange(double v) { _forceRange = v; }
  // Fixed orientation −1 (free) or 0..3 (housing turned by k × π/2).
  int springRotation() const { return _springRotation; }
  void setSpringRotation(int k);
  // True while the bottom hook is free: only then may the scale be turned.
  bool canSpringRotate() const;
  // The bottom hook holds a partner by a joint.
  bool hookJoined() const;
  // Something pulls on the bottom hook: it is joined, another joint than the
  // scale's own holds it, or a body rests on it.
  bool hookPulled() const;
  // Constant-speed pull rate, px per frame, 0..4: while not 0 the held point
  // moves that far along the axis towards the top each frame, until the
  // reading reaches the range or the point leaves the stage.
  int timesMoveRate() const { return _timesMoveRate; }
  void setTimesMoveRate(int rate);
  // Told before the bottom hook joins a hooked wooden block's hook.
  void jointHockWood(const std::shared_ptr<MechanicsBase>& block) override;

  // The shown text ("0.98N", "100.00g").
  std::string readingText() const { return _text ? _text->text() : std::string(); }
  // Pointer travel t (px) of the last frame, and the largest seen with the track on.
  double travel() const { return _travel; }
  double trackY() const { return _trackY; }
  // Knob offset in its window (20..40) and the pointer picture's offset p (px).
  double knobOffset() const;
  double pointerOffset() const;
  bool hasTiaoling() const { return _hasTiaoling; }
  // The knob's window, the track line, the rod line and the head joint.
  const std::shared_ptr<platform::display::Sprite>& tiaoWindow() const { return _tiaoWindow; }
  const std::shared_ptr<platform::display::Canvas>& trackLine() const { return _trackLine; }
  const std::shared_ptr<platform::phys::PivotJoint>& headJoint() const { return _headPj; }
  const std::shared_ptr<platform::phys::DistanceJoint>& spring() const { return _spingJoing; }

  bool sensorEnabled() const override;
  void setSensorEnabled(bool on) override;
  std::string getPropertySetClassName() const override { return kPopup; }

  void init() override;
  void update() override;
  void destory() override;
  Value getData() override;
  void setData(const Value& record) override;
  void setDataBeforeAddToStage(const Value& record) override;

 protected:
  SpringTension();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }
  bool isSensorItem() const override { return true; }
  void onBegin(platform::display::Touch& touch) override;
  void onMoved(platform::display::Touch& touch) override;
  void onEnd(platform::display::Touch& touch) override;

 private:
  // The range without moving the zero (a record's offset belongs to its range).
  void applyRange(int index);
  // The spring's stiffness (g/s²) and the stretch (px) that the pointer's
  // and the hook's own weight give it.
  double springStiffness() const;
  double ownStretch() const;
  // A picture of the scale's atlas; a clear box of the given size when the
  // atlas lacks it (the look-up has logged it), so the parts keep their sizes.
  std::shared_ptr<platform::display::DisplayObject> picture(const std::string& name, double w, double h);
  void createJoint();
  void reHoldAtTop();
  void updateHold();
  // Puts the parts back on the axis when the joints let them fly apart.
  void recoverIfTornApart();
  void zeroNow();
  void onKnobTouch(platform::display::Event& event);
  void onHookTouch(platform::display::Event& event);
  // After the bottom hook joined: a scale dropped onto a block's hook stays there.
  void onHookBound();
  // At the end of a touch: a scale holding a block that lies on a long board
  // turns parallel to the board when within 0.1 rad of it.
  void lineUpWithBoard();
  platform::phys::Vec2 toWorld(platform::phys::Vec2 local) const;

  std::shared_ptr<SpringTopHock> _headgou;
  std::shared_ptr<platform::display::Canvas> _rodLine, _trackLine;
  std::shared_ptr<platform::display::MovieClip> _figures;
  std::shared_ptr<platform::display::Sprite> _tiaoWindow;
  std::shared_ptr<platform::display::DisplayObject> _tiao, _biaoImg;
  std::shared_ptr<platform::display::TextField> _text;

  std::vector<std::shared_ptr<platform::phys::Constraint>> jointArr;
  std::shared_ptr<platform::phys::DistanceJoint> _spingJoing;
  std::shared_ptr<platform::phys::PivotJoint> _headPj;

  int _maxRange = 0;
  double _maxRangeNum = 5;
  bool _rangeSet = false;
  bool _openTrack = false;
  double _trackY = 0;
  int _showNorG = 0;
  double _forceRange = 0;
  int _springRotation = -1;
  int _timesMoveRate = 0;
  bool _hasTiaoling = false;
  bool _tiaoTouched = false;
  bool _bgTouched = false;
  bool _goutouch = false;
  // The stage y where the last touch on the hook or the ring began.
  double _touchxy = 0;
  double _travel = 0;
  // The housing's rotation in the last frame its parts were together.
  double _saneRotation = 0;
  // Knob offset and pointer offset before the pictures exist (restores).
  double _knobU = 30, _pointerP = 0;
  std::uint64_t _knobListener = 0, _gouListener = 0, _headListener = 0, _bindListener = 0;
  HookLiftWatch liftWatch_;
};

}  // namespace mech
