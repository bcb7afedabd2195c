#pragma once
// BenchHistoryBinding: connects the bench mediator's undo and redo items, and
// its new and clear handling, to the history of "physicsDataProxy". The
// bindings find the proxy on every call, so they work whichever of the two
// is registered first.

namespace physics {

class BodyMediator;

class BenchHistoryBinding {
 public:
  static void bind(BodyMediator& mediator);
};

}  // namespace physics
