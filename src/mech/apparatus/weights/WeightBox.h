#pragma once
// WeightBox: a wooden tray holding a set of seven slotted weights (5, 10,
// 20, 20, 50, 100 and 200 g), taken out with the tweezers. While the user
// holds the tray by its picture, whatever lies in or against it is welded
// to it, so the drag takes it along; it is loose again when the touch ends.
// The weights live in the box's shell and die with it. The record keeps,
// as the optional key "outWeights", each weight that lies out of the tray
// as its own record ({"name": "w50", "data": …}), so taking a weight out
// survives save, open and undo; the weights in the tray come back in their
// slots.
//
// Box coordinates: origin at the top-left of the tray picture, y down, px.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "mech/base/MechanicsBase.h"

namespace platform::phys {
class WeldJoint;
}

namespace mech {

class WeightBase;
class FiveWeight;
class TenWeight;
class TwentyWeight;
class FiftyWeight;
class OneHundredWeight;
class TwoHundredWeight;

class WeightBox : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.weight::WeightBox";
  static constexpr const char* kAtlas = "WeightBox";
  static constexpr const char* kPopup = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  // The box's mass (g), felt while the drag tool moves it.
  static constexpr double kMass = 500;
  static std::shared_ptr<WeightBox> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "WeightBox"; }
  std::string getPropertySetClassName() const override { return kPopup; }
  std::optional<Point> footholdGlobalPoint() const override;
  std::optional<Point> dragDropPoint() const override { return Point{-216, -45}; }
  std::optional<int> handType() const override { return 2; }

  // The tray picture.
  std::shared_ptr<platform::display::DisplayObject> box;
  std::shared_ptr<FiveWeight> w5;
  std::shared_ptr<TenWeight> w10;
  std::shared_ptr<TwentyWeight> w20, w20a;
  std::shared_ptr<FiftyWeight> w50;
  std::shared_ptr<OneHundredWeight> w100;
  std::shared_ptr<TwoHundredWeight> w200;
  // The welds made while the tray is held.
  std::vector<std::shared_ptr<platform::phys::WeldJoint>> jarr;

  // The seven weights with their layout names, in creation order.
  struct Slot {
    const char* name;
    std::shared_ptr<WeightBase> weight;
  };
  std::array<Slot, 7> slots() const;
  // The weight's centre lies over the tray (between its walls, not below its floor).
  bool inTray(const WeightBase& weight) const;

  void init() override;
  void destory() override;
  Value getData() override;
  // The base restore (seven weights in their slots), then every weight the
  // record names as out goes back where it was; an entry that is not an
  // object, names no weight, repeats one or carries another class is
  // skipped and logged.
  void setData(const Value& record) override;

 protected:
  WeightBox();

 private:
  void onTouch(platform::display::Event& event);
  void releaseCarried();

  std::uint64_t touchListener_ = 0;
};

}  // namespace mech
