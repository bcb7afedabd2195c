#pragma once
// SkinRegistry: the skin-parameter classes by qualified class name
// ("cn.com.mirelo.skin::ItemToggleSkin"), the one role of the class registry
// that the skin file may name. An unknown name makes nothing.

#include <memory>
#include <string>
#include <vector>

#include "skin/BaseMechanicsUiSkin.h"

namespace skin {

class SkinRegistry {
 public:
  // A new object of the named class with its defaults, or null.
  static std::shared_ptr<BaseMechanicsUiSkin> create(const std::string& qualifiedClassName);
  // Every registered name, in registration order.
  static std::vector<std::string> names();
};

}  // namespace skin
