#pragma once
// NoSelectToggleMaterialRender: the entry renderer of the single-choice rows
// (GroupList2, GroupList3): as ToggleMaterialRender, except that a new
// entry only changes the shown name; the state comes from the list's
// selection alone.

#include <memory>

#include "mech/popup/ToggleMaterialRender.h"

namespace mech {

class NoSelectToggleMaterialRender : public ToggleMaterialRender {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::NoSelectToggleMaterialRender";

  static std::shared_ptr<NoSelectToggleMaterialRender> create();
  std::string className() const override { return "NoSelectToggleMaterialRender"; }

  void setData(platform::core::Body data) override;

 protected:
  NoSelectToggleMaterialRender() = default;
};

}  // namespace mech
