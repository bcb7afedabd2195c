#pragma once
// A listener asked in every step of contact, before the engine resolves it,
// whether an interaction between a body of `options1` and one of `options2`
// takes place. It runs inside the step: it may set velocities, but any other
// change of the world waits until the step ends.

#include <functional>
#include <memory>
#include <optional>

#include "platform/phys/CbType.h"
#include "platform/phys/InteractionType.h"

namespace platform::phys {

class Body;

struct PreCallback {
  InteractionType kind;  // the kind this pair would interact in
  Body& body1;           // carries a type of options1
  Body& body2;           // carries a type of options2
};

class PreListener {
 public:
  // An empty answer leaves the decision to listeners of lower precedence.
  using Handler = std::function<std::optional<PreFlag>(PreCallback&)>;

  static std::shared_ptr<PreListener> create(InteractionType kinds, CbTypeList options1, CbTypeList options2,
                                             Handler handler, int precedence = 0) {
    auto l = std::make_shared<PreListener>();
    l->kinds = kinds;
    l->options1 = std::move(options1);
    l->options2 = std::move(options2);
    l->handler = std::move(handler);
    l->precedence = precedence;
    return l;
  }

  InteractionType kinds = InteractionType::Any;
  CbTypeList options1;
  CbTypeList options2;
  Handler handler;
  int precedence = 0;  // higher is asked first; the first answer given decides
};

}  // namespace platform::phys
