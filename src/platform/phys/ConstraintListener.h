#pragma once
// Hears a joint break (its force went over maxForce with breakUnderForce
// set), for joints carrying a type of `options`. Delivered after the step,
// when the world may be changed.

#include <functional>
#include <memory>

#include "platform/phys/CbType.h"

namespace platform::phys {

class Constraint;
class World;

struct ConstraintCallback {
  Constraint& constraint;
  World* world = nullptr;
};

class ConstraintListener {
 public:
  using Handler = std::function<void(ConstraintCallback&)>;
  static std::shared_ptr<ConstraintListener> create(CbTypeList options, Handler handler, int precedence = 0) {
    auto l = std::make_shared<ConstraintListener>();
    l->options = std::move(options);
    l->handler = std::move(handler);
    l->precedence = precedence;
    return l;
  }
  CbTypeList options;
  Handler handler;
  int precedence = 0;
};

}  // namespace platform::phys
