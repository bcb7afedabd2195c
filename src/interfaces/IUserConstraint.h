#pragma once
// IUserConstraint: a constraint of the system's own (the spring joint) that
// the frame loop runs once per frame while the world plays. A joint in the
// world that also implements this is found by the loop through the world's
// constraint list.

namespace interfaces {

class IUserConstraint {
 public:
  virtual ~IUserConstraint() = default;
  // Applies this step's effect (the spring and damping impulses) to the
  // joint's bodies. May throw when the joint is broken (a body missing, a
  // damping outside 0..2): the loop logs it and goes on.
  virtual void validate() = 0;
};

}  // namespace interfaces
