#pragma once
// BandEndHook: the band's end hook on the force-parallelogram board: a
// rubber band's end hook that the board can join to a given ring hook at
// once, instead of waiting for whichever overlap the world reports first.

#include <memory>

#include "mech/hook/RubberBandHock.h"

namespace mech {

class BandEndHook : public RubberBandHock {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.parallelogram::BandEndHook";
  // A hook as large as its skin, set up and ready to join.
  static std::shared_ptr<BandEndHook> create(std::shared_ptr<platform::display::DisplayObject> skin);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "BandEndHook"; }

  // Joins this hook to `other` now, as their overlap would; nothing when
  // either is in use or has no body.
  void holdNow(const std::shared_ptr<HockBase>& other);

 protected:
  explicit BandEndHook(std::shared_ptr<platform::display::DisplayObject> skin);
};

}  // namespace mech
