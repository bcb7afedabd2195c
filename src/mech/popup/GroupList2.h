#pragma once
// GroupList2: a single choice among names given when the row is made
// (by default the four surface covers "无", "玻璃", "棉布", "毛巾"). Record
// keys: `textLeft`, `selectedIndex`. A tap, while the row has a parent,
// sends "WoodSlopesPlane" {selected: the position, label} on it; setData
// reports nothing.

#include <memory>
#include <string>
#include <vector>

#include "mech/popup/GroupListBase.h"
#include "skin/WoodSlopesPlanePopupSkin.h"

namespace mech {

class GroupList2 : public GroupListBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::GroupList2";

  // names: none gives the four covers; listGap, listWidth: −1 means not given.
  static std::shared_ptr<GroupList2> create(std::vector<std::string> names = {}, int listGap = -1,
                                            int listWidth = -1);
  static std::vector<std::string> defaultNames() { return {"无", "玻璃", "棉布", "毛巾"}; }
  std::string className() const override { return "GroupList2"; }

  void setData(const platform::core::Value& record) override;
  // The popup's constructor arguments, handed over right after the row is made.
  void construct(const std::vector<std::string>& names, int listGap, int listWidth) override;
  const std::vector<std::string>& names() const { return names_; }

 protected:
  GroupList2() = default;
  void selectionChanged() override;
  // The name its skin is stored under: its own qualified class name.
  virtual const char* skinName() const { return kClassName; }
  virtual const char* rowName() const { return "groupList2"; }
  template <class Row>
  static std::shared_ptr<Row> make(std::vector<std::string> names, int listGap, int listWidth) {
    auto row = std::shared_ptr<Row>(new Row());
    row->build(std::move(names), listGap, listWidth);
    return row;
  }

 private:
  void build(std::vector<std::string> names, int listGap, int listWidth);

  std::shared_ptr<skin::WoodSlopesPlanePopupSkin> skin;
  std::vector<std::string> names_;
};

}  // namespace mech
