#pragma once
// DisplacementMapFilter: moves the pixels of a display object by a map
// picture. The map's top-left corner lies mapPoint away from the object's
// origin and it covers one stage unit a texel; each point of the object
// under the map shows the point shifted by (C − 128) × scale / 256 stage
// units on each axis, C (0 to 255) being the map's chosen channel there
// (componentX for x, componentY for y). Outside the map nothing moves. The
// object's own scale and rotation do not stretch the map or the shift.

#include <memory>

#include "platform/display/FragmentFilter.h"
#include "platform/display/Redraw.h"
#include "platform/display/Point.h"
#include "platform/display/Texture.h"

namespace platform::display {

class DisplacementMapFilter : public FragmentFilter {
 public:
  enum Channel { Red = 0, Green = 1, Blue = 2, Alpha = 3 };

  static std::shared_ptr<DisplacementMapFilter> create(std::shared_ptr<Texture> map, Point mapPoint = {},
                                                       Channel componentX = Red, Channel componentY = Red,
                                                       double scaleX = 0, double scaleY = 0) {
    return std::shared_ptr<DisplacementMapFilter>(
        new DisplacementMapFilter(std::move(map), mapPoint, componentX, componentY, scaleX, scaleY));
  }

  const std::shared_ptr<Texture>& mapTexture() const { return map_; }
  void setMapTexture(std::shared_ptr<Texture> map) {
    map_ = std::move(map);
    Redraw::request();
  }
  const Point& mapPoint() const { return mapPoint_; }
  void setMapPoint(const Point& p) {
    mapPoint_ = p;
    Redraw::request();
  }
  Channel componentX() const { return componentX_; }
  Channel componentY() const { return componentY_; }
  void setComponentX(Channel c) {
    componentX_ = c;
    Redraw::request();
  }
  void setComponentY(Channel c) {
    componentY_ = c;
    Redraw::request();
  }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  void setScaleX(double s) {
    scaleX_ = s;
    Redraw::request();
  }
  void setScaleY(double s) {
    scaleY_ = s;
    Redraw::request();
  }

 protected:
  DisplacementMapFilter(std::shared_ptr<Texture> map, Point mapPoint, Channel x, Channel y, double sx,
                        double sy)
      : map_(std::move(map)), mapPoint_(mapPoint), componentX_(x), componentY_(y), scaleX_(sx), scaleY_(sy) {}
  double padding() const override;
  render::BatchRenderer::Filter describe(const Frame& frame) const override;

 private:
  std::shared_ptr<Texture> map_;
  Point mapPoint_;
  Channel componentX_, componentY_;
  double scaleX_, scaleY_;
};

}  // namespace platform::display
