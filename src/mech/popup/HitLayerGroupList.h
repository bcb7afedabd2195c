#pragma once
// HitLayerGroupList: the choice of collision layers 1 to 4, shown as "1组"
// to "4组", any number ticked. Record keys: `textLeft`, `selectedArr` (the
// chosen layer numbers; a record without the list shows layer 1, as the
// item counts it). A tap flips one layer and, while the row has a parent,
// sends "groupList" {selectedArr: the ticked layers} on it; setData
// reports nothing.

#include <memory>
#include <string>
#include <vector>

#include "mech/popup/GroupListBase.h"
#include "skin/HitLayerGroupListSkin.h"

namespace mech {

class HitLayerGroupList : public GroupListBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::HitLayerGroupList";
  static constexpr int kLayers = 4;

  static std::shared_ptr<HitLayerGroupList> create();
  std::string className() const override { return "HitLayerGroupList"; }

  void setData(const platform::core::Value& record) override;
  // The ticked layer numbers (1-4), in layer order.
  std::vector<int> getSelectedArr() const;

 protected:
  HitLayerGroupList() = default;
  void selectionChanged() override;

 private:
  void build();

  std::shared_ptr<skin::HitLayerGroupListSkin> skin;
};

}  // namespace mech
