#pragma once
// IDiySpring: the spring joint view. Its two end bodies are moved with it by
// the move tool; delete_join (from IDeleteJoin) takes the spring view and its
// two end views off the bench without undo snapshots, which the apparatus
// base does when a body the spring holds goes away.

#include <memory>
#include <vector>

#include "interfaces/IDeleteJoin.h"

namespace platform::phys {
class Body;
}

namespace interfaces {

class IDiySpring : public interfaces::IDeleteJoin {
 public:
  // The bodies at the spring's two ends, left then right.
  virtual std::vector<std::shared_ptr<platform::phys::Body>> getLeftAndRightBody() const = 0;
};

}  // namespace interfaces
