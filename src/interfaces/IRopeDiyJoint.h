#pragma once
// IRopeDiyJoint: a marker for the rope link views. The move tool sends such
// a view "begin" only when it is moved alone, and "end" without asking it to
// restore its body type.

namespace interfaces {

class IRopeDiyJoint {
 public:
  virtual ~IRopeDiyJoint() = default;
};

}  // namespace interfaces
