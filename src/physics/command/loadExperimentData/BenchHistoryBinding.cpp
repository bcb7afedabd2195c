/*
 * Fills the callbacks of the mediator's undoHistory with lambdas over the history proxy. Those
 * that need the proxy look it up at each call and keep no reference to it. While there is none,
 * canUndo and canRedo answer false and clear does nothing.
 */
#include "physics/command/loadExperimentData/BenchHistoryBinding.h"

#include "physics/data/ExperimentData.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/model/PhysicsDataProxy.h"
#include "platform/mvc/Facade.h"

namespace physics {

namespace {
std::shared_ptr<PhysicsDataProxy> history() {
  return platform::mvc::Facade::current().retrieveProxy<PhysicsDataProxy>(PhysicsDataProxy::NAME);
}
}  // namespace

void BenchHistoryBinding::bind(BodyMediator& mediator) {
  mediator.undoHistory.canUndo = [] {
    auto p = history();
    return p && !p->undoArray.empty();
  };
  mediator.undoHistory.canRedo = [] {
    auto p = history();
    return p && !p->restoreArray.empty();
  };
  mediator.undoHistory.clear = [] {
    if (auto p = history()) p->disposeRestoreArrayAndUndoArray();
  };
  // Needs no proxy, since the current name is held by ExperimentData itself.
  mediator.undoHistory.newName = [] { ExperimentData::setNAME(ExperimentData::newName(), false); };
}

}  // namespace physics
