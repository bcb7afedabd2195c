#pragma once
// IWeiStaticBody: a marker for the spring scale and the weights. The drag
// tool makes such a body dynamic and pulls it with a stiff pivot joint
// instead of the weld it uses for kinematic bodies.

namespace interfaces {

class IWeiStaticBody {
 public:
  virtual ~IWeiStaticBody() = default;
};

}  // namespace interfaces
