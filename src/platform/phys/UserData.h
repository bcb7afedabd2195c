#pragma once
// What the system hangs on a body or constraint: its view (held weakly, so a
// body never keeps its display object alive) and the named flags the lab
// reads; anything else goes into `extra`.

#include <memory>

#include "platform/core/Value.h"

namespace platform::phys {

struct UserData {
  std::weak_ptr<void> view;  // the display object (an apparatus or a joint view)
  bool priority = false;     // the drag tool prefers this body among several under the finger
  bool k2dconvert = false;
  platform::core::Value extra;  // further named records (selectedArr, rotaVOArr …)

  // The view as T; the caller knows which type it stored.
  template <class T>
  std::shared_ptr<T> viewAs() const {
    return std::static_pointer_cast<T>(view.lock());
  }
};

}  // namespace platform::phys
