#pragma once
// GeomPolyVO: the saved form of an outline: its vertices in order (px, body frame).

#include <optional>
#include <vector>

#include "platform/core/Value.h"
#include "platform/phys/Vec2.h"
#include "platform/phys/geom/GeomPoly.h"

namespace mech {

struct GeomPolyVO {
  static constexpr const char* kClassName = "cn.com.mirelo.mech.base::GeomPolyVO";
  // Most vertices a saved outline may have (a traced picture of 512 × 512 px
  // stays far below it); a longer list is a damaged record.
  static constexpr std::size_t kMaxVertices = 100000;

  std::optional<std::vector<platform::phys::Vec2>> vecList;

  GeomPolyVO() = default;
  explicit GeomPolyVO(const platform::phys::geom::GeomPoly& outline) { setGeomPoly(outline); }
  void setGeomPoly(const platform::phys::geom::GeomPoly& outline);
  // From a record {vecList: [{x, y}, ...]}; none when the list is missing,
  // too long or holds a vertex that is not two finite numbers.
  static std::optional<GeomPolyVO> getMaterialVO_fromObj(const platform::core::Value& record);
  platform::phys::geom::GeomPoly toGeomPoly() const;
  platform::core::Value toValue() const;
};

}  // namespace mech
