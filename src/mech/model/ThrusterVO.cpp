/*
 * Converts a thruster's saved fields to and from a record. Writing stores all four under the class
 * name that registerAlias enters; reading tests each number, so NaN or infinity never gets from a
 * record into the struct.
 */
#include "mech/model/ThrusterVO.h"

#include <cmath>

#include "mech/command/RegisterCommandManager.h"
#include "platform/core/Amf3ClassRegistry.h"

namespace mech {

using platform::core::Value;

void ThrusterVO::registerAlias() {
  platform::core::Amf3ClassRegistry::current().registerClassAlias(
      kClassName, {"anchor", "follow", "forceValue", "offsetRota"}, false);
}

Value ThrusterVO::toValue() const {
  Value r = Value::object(kClassName);
  Value a = Value::object(RegisterCommandManager::kVec2Alias);
  a["x"] = anchor.x;
  a["y"] = anchor.y;
  r["anchor"] = a;
  r["follow"] = follow;
  r["forceValue"] = forceValue;
  r["offsetRota"] = offsetRota;
  return r;
}

std::optional<ThrusterVO> ThrusterVO::fromValue(const Value& r) {
  const double x = r["anchor"]["x"].toNumber(), y = r["anchor"]["y"].toNumber();
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  ThrusterVO vo;
  vo.anchor = {x, y};
  vo.follow = r["follow"].toBool();
  const double f = r["forceValue"].toNumber();
  if (std::isfinite(f)) vo.forceValue = f;
  const double o = r["offsetRota"].toNumber();
  // Otherwise the angle stays 0, not NaN, so ThrusterObj::create does not treat the record as a
  // new thruster and derive an angle.
  if (std::isfinite(o)) vo.offsetRota = o;
  return vo;
}

}  // namespace mech
