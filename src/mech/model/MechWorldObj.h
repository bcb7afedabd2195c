#pragma once
// MechWorldObj: the world record at the end of every scene snapshot. It holds
// nothing itself: getData reads the world's force-analysis flag, air friction
// and gravity (m/s²); setData replays them through their switch notifications.

#include "interfaces/IExtraData.h"
#include "mech/model/MechConst.h"

namespace mech {

class MechWorldObj : public interfaces::IExtraData {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.model::MechWorldObj";
  // Units/s² to m/s² (9.8 / 2000).
  static constexpr double kGravityToMs2 = MechConst::EARTH_GRAVITY / MechConst::DEFAULT_GRAVITY;

  // Enters the class among the scene-data providers a restore may make.
  static void registerClass();

  // {useForceAnalysis, useAirFriction, gravity: vector (x, y) in m/s², classType}.
  platform::core::Value getData() override;
  // Sends "enabelForceAnalysis", "enabledWorldDrag" and "set_gravity_command"
  // (the y of gravity) in that order.
  void setData(const platform::core::Value& record) override;
};

}  // namespace mech
