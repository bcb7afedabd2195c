#pragma once
// EyeAlertView: the eye menu's content: one labelled switch row per item,
// 80 units apart, over a transparent 300 × 80 (n + 1) background.

#include <memory>
#include <vector>

#include "physics/base/BaseSprite.h"
#include "physics/base/QXLabelToggleSwitch.h"
#include "physics/model/vo/EyeDataVO.h"
#include "platform/display/Quad.h"

namespace physics {

class EyeAlertView : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view::EyeAlertView";
  static std::shared_ptr<EyeAlertView> create();

  // Builds the rows (every row starts switched on).
  void setData(const std::vector<EyeDataVO>& items);
  const std::vector<std::shared_ptr<QXLabelToggleSwitch>>& rows() const { return rows_; }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "EyeAlertView"; }

 private:
  EyeAlertView() = default;
  std::shared_ptr<platform::display::Quad> background_;
  std::vector<std::shared_ptr<QXLabelToggleSwitch>> rows_;
};

}  // namespace physics
