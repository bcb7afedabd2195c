#pragma once
// Ring: a small light ring (1 g) with hooks spaced evenly around it
// (0.1 g each), for force experiments in which several spring scales pull
// on one point. The toolbox ring has four hooks, joined 10 px from the
// centre at the top, right, bottom and left; a ring of three hooks joins
// them all at its centre, so three scales meet in one point. The ring never
// collides with rope pieces or band segments. Saved with its hooks'
// identifiers and records in hook order; a ring made from a record has four
// hooks.

#include <memory>
#include <optional>
#include <vector>

#include "mech/base/MechanicsBase.h"
#include "mech/apparatus/forceParallelogram/HockRing.h"

namespace platform::phys {
class WeldJoint;
}

namespace mech {

class Ring : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Ring";
  static constexpr const char* kAtlas = "Ring";
  static constexpr int kDefaultHooks = 4;
  static constexpr double kRingMass = 1, kHookMass = 0.1;

  // gouNum hooks (at least 1); p: where the body is put at init, if given.
  static std::shared_ptr<Ring> create(int gouNum = kDefaultHooks,
                                      std::optional<platform::phys::Vec2> p = std::nullopt);
  ~Ring() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Ring"; }

  // The circle body, then every hook at the centre, turned to its angle and
  // welded on; the rope filter and the outer sensor circle.
  void init() override;
  std::string getPropertySetClassName() const override;
  std::vector<std::shared_ptr<platform::phys::Body>> allBody() const override;

  // The hook at angle 2π index / gouNum, or null outside the range.
  std::shared_ptr<HockRing> getHock(int index) const;
  int gouNum() const { return int(hooks_.size()); }

  // The base record plus `ids` and `gouDatas`, in hook order.
  Value getData() override;
  // Binds the ring's identifier, then each saved hook identifier to the
  // hook of its index; surplus or unreadable ones are skipped and logged.
  void setDataBeforeAddToStage(const Value& record) override;
  // Hands each hook its saved record, then the base restore.
  void setData(const Value& record) override;
  void destory() override;

 protected:
  Ring(int gouNum, std::optional<platform::phys::Vec2> p);
  void createShape() override;
  void createFilter() override;

 private:
  std::optional<platform::phys::Vec2> p_;
  std::vector<std::shared_ptr<HockRing>> hooks_;
  std::vector<std::shared_ptr<platform::phys::WeldJoint>> welds_;
  double pictureWidth_ = 0;
};

}  // namespace mech
