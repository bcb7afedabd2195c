/*
 * Carries an outline between the geometry type, a plain vertex list and a saved record. Reading is
 * all or nothing: one bad vertex rejects the whole record.
 */
#include "mech/base/GeomPolyVO.h"

#include <cmath>

#include "mech/base/MechObjVO.h"

namespace mech {

// Appends to a list that is already there, so a second call extends the outline instead of
// replacing it.
void GeomPolyVO::setGeomPoly(const platform::phys::geom::GeomPoly& outline) {
  if (!vecList) vecList.emplace();
  for (auto& v : outline) vecList->push_back({v.x, v.y});
}

std::optional<GeomPolyVO> GeomPolyVO::getMaterialVO_fromObj(const platform::core::Value& record) {
  if (!record.isObject() || !record["vecList"].isArray()) return std::nullopt;
  const auto& list = record["vecList"];
  if (list.size() > kMaxVertices) return std::nullopt;
  GeomPolyVO vo;
  vo.vecList.emplace();
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto v = vec2FromValue(list[i]);
    if (!v) return std::nullopt;
    vo.vecList->push_back(*v);
  }
  return vo;
}

platform::phys::geom::GeomPoly GeomPolyVO::toGeomPoly() const {
  platform::phys::geom::GeomPoly poly;
  if (vecList)
    for (auto& v : *vecList) poly.push({v.x, v.y});
  return poly;
}

platform::core::Value GeomPolyVO::toValue() const {
  auto v = platform::core::Value::object(kClassName);
  auto list = platform::core::Value::array();
  if (vecList)
    for (auto& p : *vecList) list.push(vec2ToValue(p));
  // An unset list is written as null, which getMaterialVO_fromObj rejects; an empty list stays an
  // empty array and reads back as one.
  v["vecList"] = vecList ? list : platform::core::Value::null();
  return v;
}

}  // namespace mech
