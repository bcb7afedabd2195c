#pragma once
// Stonesg: the stone of the catalogue, a dense picture body (4 g/cm³, a
// bullet) traced from its own picture, to dip into liquids. Dropped by the
// drag tool partly over a liquid container, it is moved once, at its first
// contact with the container after the drop, either fully inside or out
// beside it; a stone inside the container is lifted clear of its bottom.

#include <memory>
#include <optional>

#include "experimentalApparatus/ISetDragPivotP.h"
#include "mech/base/MechanicsBase.h"

namespace platform::phys {
class InteractionListener;
}

namespace mech {

class Stonesg : public MechanicsBase, public experimentalApparatus::ISetDragPivotP {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Stonesg";
  static constexpr const char* kAtlas = "stonesg";
  static constexpr double kDensity = 4;
  // Room kept between the stone and a wall or the container's bottom (px).
  static constexpr double kMargin = 50;

  static std::shared_ptr<Stonesg> create();
  ~Stonesg() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Stonesg"; }

  // The traced build, then a bullet with a callback type of its own, moved
  // by minus the drop offset when one was handed over, the container
  // listener and the drag-end listener.
  void init() override;
  void set_dragPivotP(const Point& point) override { dropPivot_ = point; }
  // A drop that met no container in its first step is forgotten.
  void update() override;

  // Where the stone goes on meeting a container: S the stone's bounds, C the
  // container's, at the stone's position p. A stone not wholly inside C is
  // moved in past the left wall when p lies left of C's middle, else in past
  // the right wall while left of it, else out beside the right wall; then a
  // stone whose bottom lies lower than kMargin above C's bottom is lifted to it.
  static platform::phys::Vec2 settle(const platform::phys::Body::Bounds& S, const platform::phys::Body::Bounds& C,
                                     platform::phys::Vec2 p);

  // A drop is waiting for the stone's next contact with a container.
  bool armed() const { return armedAt_.has_value(); }
  void destory() override;

 protected:
  Stonesg();

 private:
  void onContainer(platform::phys::Body& container);

  std::optional<Point> dropPivot_;
  // The world step after which a drag ended; the contact of the step that
  // follows it is the drop's.
  std::optional<std::uint64_t> armedAt_;
  platform::phys::CbTypePtr cbType_;
  std::shared_ptr<platform::phys::InteractionListener> containerListener_;
  std::uint64_t dragEnd_ = 0;
};

}  // namespace mech
