#pragma once
// ParallelogramRule: the board for the parallelogram rule of forces. A
// 900 × 900 px sheet with a nail at the top; a rubber band hangs from the
// nail and ends in a small hook holding a ring of three hooks. Ring hook 0
// holds the band; one spring scale on hook 1 or 2 is drawn as a red arrow F
// from the ring's centre, 100 px per newton, towards the scale; two scales
// on hooks 1 and 2 give F1 and F2, the parallelogram's sides dashed and the
// resultant F' as a blue arrow with its value. Arrows keep their last values
// when the scales are taken off. The board draws on a layer of its own, so
// any number of boards and the force-analysis overlay show together; on a
// bench that layer and the labels lie above the apparatus (the scales that
// pull the ring would hide them) and below the overlay.
// Board coordinates: px, y down, the board's centre at (0, 0).

#include <array>
#include <memory>

#include "mech/base/MechanicsBase.h"
#include "mech/apparatus/forceParallelogram/ParallelogramReading.h"
#include "platform/display/Canvas.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace platform::phys {
class DistanceJoint;
}

namespace mech {

class Ring;
class BandEndHook;
class HockBase;

class ParallelogramRule : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.parallelogram::ParallelogramRule";
  static constexpr const char* kAtlas = "ParallelogramRule";
  static constexpr double kSide = 900;
  // The nail, and where the band's hook starts (board coordinates).
  static constexpr platform::phys::Vec2 kNail{0, -400}, kHookStart{0, -380};
  // The band's length range (px) and softness.
  static constexpr double kBandMin = 20, kBandMax = 50, kBandFrequency = 5, kBandDamping = 1;
  using Pull = ParallelogramReading::Pull;

  static std::shared_ptr<ParallelogramRule> create();
  ~ParallelogramRule() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "ParallelogramRule"; }

  // The kinematic sensor board, paper and nail, the band's hook, the band,
  // the ring of three hooks with hook 0 on the band, and the labels.
  void init() override;
  // The base update, the band drawn, the scales on ring hooks 1 and 2
  // read, then the arrows drawn.
  void update() override;
  std::string getPropertySetClassName() const override;
  std::vector<std::shared_ptr<platform::phys::Body>> allBody() const override;
  void destory() override;

  // State, for tests: the pull records (hook 1, hook 2, a single scale),
  // the labels F1, F2, F, O and F', the ring, the band's hook, the layer.
  const Pull& data1() const { return _data1; }
  const Pull& data2() const { return _data2; }
  const Pull& data3() const { return _data3; }
  const std::shared_ptr<platform::display::TextField>& txt(int i) const { return _txt[size_t(i - 1)]; }
  const std::shared_ptr<Ring>& ring() const { return _ring; }
  const std::shared_ptr<BandEndHook>& gou() const { return _gou; }
  const std::shared_ptr<platform::display::Canvas>& lines() const { return _lines; }

 protected:
  ParallelogramRule();
  void createShape() override;

 private:
  // The scale owning the partner of a ring hook, or null.
  static std::shared_ptr<MechanicsBase> scaleOn(const std::shared_ptr<HockBase>& hook);
  // Reads the scale on the hook into the record and moves the label to its tip.
  bool read(const std::shared_ptr<HockBase>& hook, Pull& into);
  platform::phys::Vec2 toBoard(platform::phys::Vec2 world) const;
  void drawBand();
  void drawLines();
  // The labels beyond their arrows' tips, none over another.
  void placeLabels();
  // Puts the arrows and labels above the bench's apparatus, where the board is.
  void raiseFront();

  std::shared_ptr<platform::display::Canvas> _bg, _lines;
  // The arrows' layer and the labels, in board coordinates: on the board
  // until it is on a bench, then above the bench's apparatus.
  std::shared_ptr<platform::display::Sprite> _front;
  std::shared_ptr<BandEndHook> _gou;
  std::shared_ptr<platform::phys::DistanceJoint> _spring;
  std::shared_ptr<Ring> _ring;
  Pull _data1, _data2, _data3;
  std::array<std::shared_ptr<platform::display::TextField>, 5> _txt;
};

}  // namespace mech
