#pragma once
// TenLublock: the aluminium block of a chosen mass (10, 20, 50 or 100 g,
// hook included; 50 g when new), shown on its face; its size follows the
// mass (3.7, 7.4, 18.5 or 37.0 mL), all narrower than the cylinder's bore. The mass-choice popup
// picks it; the record keeps the choice (`mode`). Dropped from the toolbox,
// the block lies under the finger where the icon was held. Its record
// leaves the hook out, as the small block's does.

#include <memory>
#include <optional>

#include "experimentalApparatus/ISetDragPivotP.h"
#include "mech/apparatus/aluminumBlock/AluminumBlock.h"
#include "mech/hook/MassChoice.h"

namespace mech {

class TenLublock : public AluminumBlock, public MassChoice, public experimentalApparatus::ISetDragPivotP {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.aluminum::TenLublock";
  static constexpr const char* kAtlas = "TenLublock";
  static constexpr const char* kPopup = "cn.com.mirelo.mech.view.popup::TenLublockPopup";
  static std::shared_ptr<TenLublock> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "TenLublock"; }
  std::string getPropertySetClassName() const override { return kPopup; }

  // Where the finger held the toolbox icon (icon units); the block's centre
  // then lies (34.5 − x, 62.5 − y) from the drop point.
  void set_dragPivotP(const platform::display::Point& point) override { _dropPivot = point; }

  void init() override;
  // The mass, and the block's size with it (V = m / 2.7).
  void setselectedIndex(int index) override;
  Value getData() override;
  // Keeps the saved choice, clamped to one that exists, before the base restore.
  void setData(const Value& record) override;

 protected:
  TenLublock();
  std::shared_ptr<platform::phys::Body> massBody() const override { return _body; }
  std::vector<std::shared_ptr<platform::phys::Body>> hookBodies() const override;

 private:
  std::optional<platform::display::Point> _dropPivot;
};

}  // namespace mech
