#pragma once
// SkinClasses: the eleven skin-parameter classes, by qualified class name
// ("cn.com.mirelo.skin::ItemToggleSkin"), as they are entered in the class
// registry's skin role.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "skin/BaseMechanicsUiSkin.h"

namespace skin {

class SkinClasses {
 public:
  using Factory = std::function<std::shared_ptr<BaseMechanicsUiSkin>()>;
  // Each class's name and a maker of a new object with its defaults, in
  // declaration order.
  static const std::vector<std::pair<std::string, Factory>>& all();
};

}  // namespace skin
