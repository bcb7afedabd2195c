#pragma once
// MaterialList: the popup row of material presets, a horizontal strip of
// picture buttons (MaterialRender), one per preset. Record key: `data`, the
// presets in order, each an object {density (g/cm³), dynamicFriction,
// elasticity, upIcon, downIcon, name, materialStr}. A tap sends "change" on
// the parent with the tapped preset (a shared_ptr<SetMaterialVo>) as data
// and leaves no preset selected, so the same preset can be sent again;
// setData sends nothing.

#include <memory>
#include <string>
#include <vector>

#include "mech/base/SetMaterialVo.h"
#include "mech/popup/IMehanicsPop.h"
#include "physics/base/BaseSprite.h"
#include "platform/ui/List.h"
#include "skin/MaterialListSkin.h"

namespace mech {

class MaterialList : public physics::BaseSprite, public IMehanicsPop {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::MaterialList";

  static std::shared_ptr<MaterialList> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "MaterialList"; }

  platform::display::DisplayObject& popView() override { return *this; }
  void setData(const platform::core::Value& record) override;
  // The row counts in the alignment with no label of its own; the common
  // width written into it stretches the strip to the popup's width.
  bool needAlign() const override { return true; }
  double leftWidth() const override { return 0; }
  void setLeftWidth(double width) override;

  // The strip (null without a skin entry, see build).
  const std::shared_ptr<platform::ui::List>& list() const { return list_; }

  // A preset as a row record's entry, and back (absent numbers read as NaN).
  static platform::core::Value toRecord(const SetMaterialVo& vo);
  static SetMaterialVo fromRecord(const platform::core::Value& entry);

 protected:
  MaterialList() = default;
  void build();

 private:
  void onListChange();

  std::shared_ptr<skin::MaterialListSkin> skin;
  std::shared_ptr<platform::ui::List> list_;
  bool isChange = false;
};

}  // namespace mech
