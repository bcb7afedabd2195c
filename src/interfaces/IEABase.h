#pragma once
// IEABase: what every apparatus answers about itself whatever its kind. Here
// the one member the frame loop and the automation protocol read: the
// qualified class name (as saved files write it).

#include <string>

namespace interfaces {

class IEABase {
 public:
  virtual ~IEABase() = default;
  // "cn.com.mirelo.mech.view::Box" and the like.
  virtual std::string qualifiedClassName() const = 0;
};

}  // namespace interfaces
