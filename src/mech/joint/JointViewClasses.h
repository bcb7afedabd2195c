#pragma once
// JointViewClasses: enters the joint views in the class registry's apparatus
// role, so that saved scenes and the joint commands make them by name.

namespace mech {

class JointViewClasses {
 public:
  static void registerAll();
};

}  // namespace mech
