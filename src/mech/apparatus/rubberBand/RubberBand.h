#pragma once
// RubberBand: the segmented rubber band of the force experiments: four
// 20 x 30 segments (0.7 g each) joined end to end by two soft pins each, so
// consecutive centres settle 40 apart, and a hook at each end (0.1 g,
// pinned at the first and at the last segment's centre) held on the head
// hook's x axis between 30 and 320 from it. Drawn as one orange line
// through the segment centres. Segments never collide with each other or
// with rope pieces. Saved with the segments' places and both hooks'
// records, so a restored band keeps its shape and rejoins what it held.

#include <memory>
#include <optional>
#include <vector>

#include "mech/base/MechanicsBase.h"
#include "mech/body/Box.h"
#include "mech/hook/RubberBandHock.h"
#include "platform/display/Canvas.h"

namespace platform::phys {
class Constraint;
}

namespace mech {

class RubberBand : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::RubberBand";
  static constexpr const char* kAtlas = "RubberBand";
  static constexpr int kSegments = 4;
  static constexpr double kSegmentW = 20, kSegmentH = 30, kSegmentMass = 0.7, kHookMass = 0.1;
  // Travel of the last hook along the head hook's x axis (px).
  static constexpr double kHookMin = 30, kHookMax = 320;

  static std::shared_ptr<RubberBand> create();
  ~RubberBand() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "RubberBand"; }

  // The first segment, the other three (from the record's places when
  // restored), their pins, the hooks and the line joint between them.
  void init() override;
  // The band line through the segment centres.
  void update() override;
  std::string getPropertySetClassName() const override;
  std::vector<std::shared_ptr<platform::phys::Body>> allBody() const override;

  // The segments' bodies in order (the band's own first).
  std::vector<std::shared_ptr<platform::phys::Body>> segments() const;
  const std::shared_ptr<RubberBandHock>& headGou() const { return _headGou; }
  const std::shared_ptr<RubberBandHock>& lastGou() const { return _lastGou; }

  // The base record plus id0, id1, bodyarr, headdata and lastdata.
  Value getData() override;
  void setDataBeforeAddToStage(const Value& record) override;
  // A bodyarr that is not four places of finite numbers is ignored (logged).
  void setData(const Value& record) override;
  void destory() override;

 protected:
  RubberBand();
  void createFilter() override;

 private:
  struct Place {
    platform::phys::Vec2 p;
    double r = 0;
  };
  static std::optional<std::vector<Place>> placesFrom(const Value& arr);

  std::vector<std::shared_ptr<Box>> parts_;
  std::shared_ptr<RubberBandHock> _headGou, _lastGou;
  std::vector<std::shared_ptr<platform::phys::Constraint>> joints_;
  std::shared_ptr<platform::display::Canvas> line_;
  std::optional<std::vector<Place>> restored_;
};

}  // namespace mech
