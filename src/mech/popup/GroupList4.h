#pragma once
// GroupList4: the single-choice list row of GroupList2 (same record keys,
// constructor arguments and "WoodSlopesPlane" report) under a skin entry of
// its own. The shipped skin file has no entry for it, so it keeps the skin
// defaults: 20 between entries, a list 400 wide.

#include <memory>
#include <string>
#include <vector>

#include "mech/popup/GroupList2.h"

namespace mech {

class GroupList4 : public GroupList2 {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::GroupList4";

  static std::shared_ptr<GroupList4> create(std::vector<std::string> names = {}, int listGap = -1,
                                            int listWidth = -1) {
    return make<GroupList4>(std::move(names), listGap, listWidth);
  }
  std::string className() const override { return "GroupList4"; }

 protected:
  friend class GroupList2;
  GroupList4() = default;
  const char* skinName() const override { return kClassName; }
  const char* rowName() const override { return "groupList4"; }
};

}  // namespace mech
