#pragma once
// Hockcode: a hooked weight, a weight with a hook above and a hook below so
// that several hang in a chain from a spring scale, a lever, a pulley or a
// ceiling mount. Its mass is chosen among 10, 20, 50 and 100 g (50 g when
// new), hooks included (4 g each), and shown on its face. The weight cannot
// turn; both hooks are welded to it; lifting it straight up during a drag
// unhooks its top hook while the weight below stays on its bottom hook.
// The record keeps the choice (`mode`) and each hook's own record
// (`top_data`, `bottom_data`: identifier, pose and join), so a restored
// weight hangs again from the hook it hung from, and its load from it.
//
// Weight coordinates: origin at the weight's centre, y down, px.

#include <memory>
#include <optional>

#include "experimentalApparatus/ISetDragPivotP.h"
#include "mech/body/Box.h"
#include "mech/hook/HookLiftWatch.h"
#include "mech/hook/MassChoice.h"

namespace mech {

class HockGouTop;
class HockGouBottom;

class Hockcode : public Box, public MassChoice, public experimentalApparatus::ISetDragPivotP {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.hockcode::Hockcode";
  static constexpr const char* kAtlas = "hockcode";
  static constexpr const char* kPopup = "cn.com.mirelo.mech.view.popup::TenLublockPopup";
  static constexpr double kWidth = 78, kHeight = 48;
  // Each hook's own mass (g).
  static constexpr double kHookMass = 4;
  static std::shared_ptr<Hockcode> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Hockcode"; }
  std::string getPropertySetClassName() const override { return kPopup; }

  // The weight, its top hook and its bottom hook.
  std::shared_ptr<platform::display::DisplayObject> middle;
  std::shared_ptr<HockGouTop> top;
  std::shared_ptr<HockGouBottom> bottom;

  // The weight's body, the top hook's, the bottom hook's.
  std::vector<std::shared_ptr<platform::phys::Body>> allBody() const override;
  // Where the finger held the toolbox icon (icon units); the weight's
  // centre then lies (40 − x, 50 − y) from the drop point.
  void set_dragPivotP(const platform::display::Point& point) override { _dropPivot = point; }

  void init() override;
  void destory() override;
  Value getData() override;
  // Keeps the saved choice, clamped to one that exists, before the base restore.
  void setData(const Value& record) override;

 protected:
  Hockcode();
  std::shared_ptr<platform::phys::Body> massBody() const override { return _body; }
  std::vector<std::shared_ptr<platform::phys::Body>> hookBodies() const override;

 private:
  std::optional<platform::display::Point> _dropPivot;
  Value _record;  // the record being restored, during setData
  HookLiftWatch liftWatch_;
};

}  // namespace mech
