#pragma once
// VernierBottom: the caliper's part beneath the beam that slides with the
// jaw; its right end comes out of the beam as the jaws open: the depth rod.
// The drag tool never grabs it.

#include <memory>

#include "mech/base/MechanicsBase.h"

namespace mech {

class VernierBottom : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.vernier::VernierBottom";
  static std::shared_ptr<VernierBottom> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "VernierBottom"; }
  // The base build, then its rotation locked.
  void init() override;
  // Its picture's size (px): the tip box sits at its lower right corner.
  double pictureWidth() const { return _pictureWidth; }
  double pictureHeight() const { return _pictureHeight; }

 protected:
  VernierBottom();

 private:
  double _pictureWidth = 0, _pictureHeight = 0;
};

}  // namespace mech
