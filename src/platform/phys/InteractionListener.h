#pragma once
// A listener for the begin, the every-step continuation or the end of an
// interaction between a body carrying a type of `options1` and one carrying a
// type of `options2`. Handlers run after the step, when the world may be
// changed; a body removed meanwhile leaves the world when delivery ends.

#include <functional>
#include <memory>
#include <vector>

#include "platform/phys/Arbiter.h"
#include "platform/phys/CbType.h"
#include "platform/phys/InteractionType.h"

namespace platform::phys {

class Body;
class World;

struct InteractionCallback {
  CbEvent event;
  InteractionType kind;  // the interaction kinds the pair has now (End: had before)
  Body& body1;           // carries a type of options1
  Body& body2;           // carries a type of options2
  // The pair's arbiters of the last step (none for End).
  std::vector<Arbiter> arbiters() const;
  World* world = nullptr;
};

class InteractionListener {
 public:
  using Handler = std::function<void(InteractionCallback&)>;

  static std::shared_ptr<InteractionListener> create(CbEvent event, InteractionType kinds,
                                                     CbTypeList options1, CbTypeList options2,
                                                     Handler handler, int precedence = 0) {
    auto l = std::make_shared<InteractionListener>();
    l->event = event;
    l->kinds = kinds;
    l->options1 = std::move(options1);
    l->options2 = std::move(options2);
    l->handler = std::move(handler);
    l->precedence = precedence;
    return l;
  }

  CbEvent event = CbEvent::Begin;
  InteractionType kinds = InteractionType::Collision;
  CbTypeList options1;
  CbTypeList options2;
  Handler handler;
  int precedence = 0;  // higher runs first; equal precedence runs in registration order
};

}  // namespace platform::phys
